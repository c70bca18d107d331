#pragma once

#include <QPointer>
#include <QWidget>

namespace kobrix {

// Operations on the main window, which the runner owns.
class WindowManager {
public:
    virtual ~WindowManager() = default;
    virtual void setMainWindow(QWidget* window) = 0;
    virtual void maximize() = 0;
    virtual void minimize() = 0;
    // Brings a minimised window back to the state it had (maximised stays
    // maximised) and to the front.
    virtual void restore() = 0;
};

class WidgetWindowManager : public WindowManager {
public:
    void setMainWindow(QWidget* window) override { m_window = window; }
    void maximize() override;
    void minimize() override;
    void restore() override;

private:
    QPointer<QWidget> m_window;
};

class FakeWindowManager : public WindowManager {
public:
    void setMainWindow(QWidget* w) override { window = w; }
    void maximize() override { calls.append(QStringLiteral("maximize")); }
    void minimize() override { calls.append(QStringLiteral("minimize")); }
    void restore() override { calls.append(QStringLiteral("restore")); }

    QWidget* window = nullptr;
    QStringList calls;
};

} // namespace kobrix
