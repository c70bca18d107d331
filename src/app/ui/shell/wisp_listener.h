#pragma once

// A view that shows what its builder makes of one box and refreshes it
// whenever the box changes: on the next turn of the event loop after a
// change, once however many changes came in that turn. The builder gets the
// box and the child it built last (null the first time) and returns the
// child to show; returning the same child means it was updated in place, so
// scroll positions, selections and typed text survive.
//
// Given a closed box, the view shows a busy indicator and, on the next turn,
// takes the open box of that name or opens it in the store's current home
// folder; the builder only ever receives an open box. If the opening fails,
// the indicator stays. The box is watched through a BoxWatch, so a box closed
// and opened again under its name is followed.

#include "wisp/wisp_impl.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QProgressBar;
class QVBoxLayout;

namespace kobrix {

class BoxWatch;

class WispListenerBase : public QWidget {
    Q_OBJECT

public:
    ~WispListenerBase() override;

    // Whether the builder has run for an open box yet.
    bool isBoxReady() const { return m_ready; }
    int refreshCount() const { return m_refreshes; }

protected:
    WispListenerBase(wisp::WispImpl& store, QWidget* parent);

    // Starts on the given box; `reopen` yields the open box of its name.
    void start(std::shared_ptr<wisp::BoxImpl> box, std::function<std::shared_ptr<wisp::BoxImpl>()> reopen);
    virtual QWidget* build(QWidget* current) = 0;

    wisp::WispImpl& m_store;
    std::shared_ptr<wisp::BoxImpl> m_box;

private:
    void subscribe();
    void changed();
    void refresh();
    void reopen();

    std::function<std::shared_ptr<wisp::BoxImpl>()> m_reopen;
    QVBoxLayout* m_layout = nullptr;
    QProgressBar* m_busy = nullptr;
    QPointer<QWidget> m_child;
    BoxWatch* m_watch = nullptr;
    bool m_ready = false;
    int m_refreshes = 0;
};

template <class T> class WispListener final : public WispListenerBase {
public:
    using Builder = std::function<QWidget*(const wisp::Box<T>& box, QWidget* current)>;

    WispListener(const wisp::Box<T>& box, Builder builder, QWidget* parent = nullptr,
                 wisp::WispImpl& store = wisp::Wisp())
        : WispListenerBase(store, parent), m_builder(std::move(builder))
    {
        const std::string name = box.name();
        start(box.impl(), [this, name] { return m_store.openBox<T>(name).impl(); });
    }

    wisp::Box<T> box() const { return wisp::Box<T>(m_box); }

protected:
    QWidget* build(QWidget* current) override { return m_builder(wisp::Box<T>(m_box), current); }

private:
    Builder m_builder;
};

} // namespace kobrix
