#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace kobrix {

// A box drawn behind its children: a fill, an optional border and round
// corners. Children go into a layout set on it as on any widget; its
// contents margins are the inner margin.
class DecoratedBox : public QWidget {
    Q_OBJECT
public:
    struct Decoration {
        QColor fill = Qt::transparent;
        std::optional<QColor> border = std::nullopt;
        double borderWidth = 1;
        double radius = 0;
    };

    explicit DecoratedBox(const Decoration& decoration, QWidget* parent = nullptr);

    const Decoration& decoration() const { return m_decoration; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Decoration m_decoration;
};

} // namespace kobrix
