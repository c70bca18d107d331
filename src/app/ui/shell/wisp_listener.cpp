#include "ui/shell/wisp_listener.h"

#include "ui/shell/box_watch.h"

#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kobrix {

WispListenerBase::WispListenerBase(wisp::WispImpl& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

WispListenerBase::~WispListenerBase() = default;

void WispListenerBase::start(std::shared_ptr<wisp::BoxImpl> box, std::function<std::shared_ptr<wisp::BoxImpl>()> reopen)
{
    m_box = std::move(box);
    m_reopen = std::move(reopen);
    if (m_box && m_box->isOpen()) {
        subscribe();
        refresh();
        return;
    }
    // Show the indicator first; the opening itself blocks this thread.
    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("wispListenerBusy"));
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumWidth(120);
    m_layout->addWidget(m_busy, 0, Qt::AlignCenter);
    QTimer::singleShot(0, this, [this] { this->reopen(); });
}

void WispListenerBase::reopen()
{
    try {
        m_box = m_reopen();
    } catch (const std::exception& e) {
        qWarning("Could not open box: %s", e.what());
        return;
    }
    delete m_busy;
    m_busy = nullptr;
    subscribe();
    refresh();
}

void WispListenerBase::subscribe()
{
    m_ready = true;
    // The watch is a child: it goes with this view, and with it every
    // refresh still queued.
    m_watch = new BoxWatch(this, m_store);
    m_watch->watch(m_box);
    connect(m_watch, &BoxWatch::changed, this, &WispListenerBase::changed);
}

void WispListenerBase::changed()
{
    // A box opened again under its name replaces the closed one.
    if (auto current = m_watch->current(m_box->name()))
        m_box = std::move(current);
    if (m_box && m_box->isOpen())
        refresh();
}

void WispListenerBase::refresh()
{
    ++m_refreshes;
    QWidget* child = build(m_child);
    if (child == m_child)
        return;
    if (m_child) {
        m_layout->removeWidget(m_child);
        m_child->hide();
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        m_layout->addWidget(child);
}

} // namespace kobrix
