#pragma once

#include <QWidget>

#include <functional>

namespace kobrix {

// A page of a paged view whose content is made just before the page first
// becomes visible, so pages nobody turns to cost nothing. build() makes it
// earlier (after the first paint, say); either way it is made once.
class LazyPage : public QWidget {
public:
    explicit LazyPage(QWidget* parent = nullptr) : QWidget(parent) {}

    void buildWhenShown(std::function<void()> build) { m_build = std::move(build); }
    bool isBuilt() const { return !m_build; }
    void build();

    void setVisible(bool visible) override;

private:
    std::function<void()> m_build;
};

} // namespace kobrix
