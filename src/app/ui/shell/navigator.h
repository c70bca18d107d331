#pragma once

#include <QPointer>
#include <QStackedWidget>

#include <functional>

namespace kobrix {

// The page stack of the main window. The top page shows; the pages beneath
// stay alive (hidden) until they are removed. Removed pages are deleted
// later, so a page may remove itself from one of its own handlers.
class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    // Puts `page` on top and shows it; the navigator owns it.
    void push(QWidget* page);
    // Removes the top page and shows the one beneath; the last page stays
    // (returns false then).
    bool pop();
    bool canPop() const { return count() > 1; }
    // Replaces the top page by `page` (just pushes on an empty stack).
    void pushReplacement(QWidget* page);
    // Removes pages from the top as long as `keep` says false for them, then
    // pushes `page`. With a `keep` that is always false only `page` is left.
    void pushAndRemoveUntil(QWidget* page, const std::function<bool(QWidget*)>& keep);

    QWidget* top() const { return currentWidget(); }
    int depth() const { return count(); }

signals:
    void pageShown(QWidget* page);

private:
    void removePage(QWidget* page);
};

// The root navigator's global key.
class NavigationService {
public:
    // The root navigator, or nullptr while none is mounted.
    static Navigator* navigatorKey();
    static void setNavigator(Navigator* navigator);
};

} // namespace kobrix
