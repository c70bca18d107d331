/*
 * Keeps pages in a stack and hands out one root navigator. Pages enter through push(), which
 * announces the page shown, and leave through removePage(). The root sits in a QPointer, so it
 * reads as null once destroyed.
 */
#include "ui/shell/navigator.h"

namespace kobrix {

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("Navigator"));
}

void Navigator::push(QWidget* page)
{
    addWidget(page);
    setCurrentWidget(page);
    emit pageShown(page);
}

void Navigator::removePage(QWidget* page)
{
    // removeWidget() leaves the page a child of the navigator, so it is also hidden and unparented
    // before its deferred deletion.
    removeWidget(page);
    page->hide();
    page->setParent(nullptr);
    page->deleteLater();
}

bool Navigator::pop()
{
    if (!canPop())
        return false;
    QWidget* page = currentWidget();
    removePage(page);
    setCurrentIndex(count() - 1);
    emit pageShown(currentWidget());
    return true;
}

void Navigator::pushReplacement(QWidget* page)
{
    QWidget* old = currentWidget();
    push(page);
    if (old)
        removePage(old);
}

void Navigator::pushAndRemoveUntil(QWidget* page, const std::function<bool(QWidget*)>& keep)
{
    // Push first, so the stack never shows a page that is about to go.
    std::vector<QWidget*> doomed;
    // The search ends at the first kept page from the top; pages beneath that one stay without
    // being asked about.
    for (int i = count() - 1; i >= 0; --i) {
        QWidget* w = widget(i);
        if (keep && keep(w))
            break;
        doomed.push_back(w);
    }
    push(page);
    for (QWidget* w : doomed)
        removePage(w);
}

namespace {

QPointer<Navigator>& rootNavigator()
{
    static QPointer<Navigator> navigator;
    return navigator;
}

} // namespace

Navigator* NavigationService::navigatorKey()
{
    return rootNavigator().data();
}

void NavigationService::setNavigator(Navigator* navigator)
{
    rootNavigator() = navigator;
}

} // namespace kobrix
