/*
 * Shows the bell-schedule editor in a modal dialog sized after the window it covers.
 * createStundenschema measures that window, builds the dialog on the stack and blocks until it
 * closes. Panel size and row height are fixed from this one measurement and do not follow later
 * changes of the window.
 */
#include "screens/start/create_stundenschema.h"

#include "screens/start/edit_stundenschema_cpy.h"
#include "styles/light_theme.h"
#include "ui/shell/dialog_runner.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

int sideInset(QSize windowSize)
{
    return windowSize.width() >= 250 ? 10 : 0;
}

QSize windowSizeOf(QWidget* context)
{
    if (context)
        return context->window()->size();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().size();
    return {800, 600};
}

} // namespace

QSize StundenschemaDialog::panelSize(QSize windowSize)
{
    const int w = windowSize.width();
    // A window 1000 wide gives 550. One 400 wide gives 390 here, which the next step cuts to 400 -
    // 2 * 10 = 380, since the insets need more room than the 10 taken off. Below 250 the inset is
    // 0 and the width less 10 stands.
    int width = w < 550 ? w - 10 : 550;
    // The side insets leave at most the window width less twice the inset.
    width = std::max(0, std::min(width, w - 2 * sideInset(windowSize)));
    const int height = std::max(0, std::min(windowSize.height() - 10, 600));
    return {width, height};
}

StundenschemaDialog::StundenschemaDialog(QSize windowSize, QWidget* parent, wisp::WispImpl& store)
    : BackdropDialog(parent), m_editor(nullptr)
{
    setObjectName(QStringLiteral("StundenschemaDialog"));
    const int inset = sideInset(windowSize);
    layout()->setContentsMargins(inset, 0, inset, 0);
    panel()->setFixedSize(panelSize(windowSize));
    panelLayout()->setContentsMargins(0, 0, 0, 0);
    panelLayout()->setSpacing(0);
    setPanelRadius(4);

    auto* title = new QLabel(QStringLiteral("Unterrichtszeiten festlegen"), panel());
    title->setObjectName(QStringLiteral("title"));
    title->setFixedHeight(30);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(false);
    QFont font = title->font();
    font.setPixelSize(14);
    title->setFont(font);
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, LightTheme::theme().primaryColor);
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    panelLayout()->addWidget(title);

    m_editor = new EditStundenschemaCpy(panel(), store);
    // Ties the row height to the window behind the dialog; without it the editor would measure the
    // window it sits in.
    m_editor->setWindowHeight(windowSize.height());
    panelLayout()->addWidget(m_editor, 1);
    connect(m_editor, &EditStundenschemaCpy::closeRequested, this, &QDialog::accept);
}

void createStundenschema(QWidget* context, wisp::WispImpl& store)
{
    StundenschemaDialog dialog(windowSizeOf(context), context, store);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
