#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

namespace kobrix {

class ShrinkToFitGroup;

struct ShrinkToFitOptions {
    // Pixel sizes: the text starts at maxSize and goes down in steps of one
    // pixel to minSize until it fits.
    double maxSize = 14;
    double minSize = 9;
    // 0 means no limit.
    int maxLines = 0;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    QColor color = Qt::black;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
};

// A plain text wrapped at word boundaries inside the view's rectangle, drawn
// at the largest pixel size from maxSize down to minSize at which it fits in
// width, height and line limit; at minSize when none does (then clipped).
// In a group, every member is drawn at the smallest of the members' sizes.
class ShrinkToFitText : public QWidget {
    Q_OBJECT
public:
    explicit ShrinkToFitText(const QString& text, const ShrinkToFitOptions& options = {}, QWidget* parent = nullptr);
    ~ShrinkToFitText() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    const ShrinkToFitOptions& options() const { return m_options; }
    void setOptions(const ShrinkToFitOptions& options);
    // Joins the group (null leaves it); the group must outlive no member.
    void setGroup(ShrinkToFitGroup* group);

    // The size at which this text alone fits in its current rectangle.
    int fittingPixelSize() const;
    // The size it is drawn at: its own, or the group's common size.
    int fontPixelSize() const;
    QFont fontAt(int pixelSize) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ShrinkToFitGroup;
    bool fits(int pixelSize) const;
    void invalidate();

    QString m_text;
    ShrinkToFitOptions m_options;
    QPointer<ShrinkToFitGroup> m_group;
    mutable std::optional<int> m_fitting;
};

// Texts that share one font size: the largest at which all of them fit.
class ShrinkToFitGroup : public QObject {
    Q_OBJECT
public:
    explicit ShrinkToFitGroup(QObject* parent = nullptr) : QObject(parent) {}
    ~ShrinkToFitGroup() override;

    // The smallest fitting size of the members (0 without members).
    int commonPixelSize() const;
    const std::vector<ShrinkToFitText*>& members() const { return m_members; }

private:
    friend class ShrinkToFitText;
    void add(ShrinkToFitText* text);
    void remove(ShrinkToFitText* text);
    // A member's size changed: all of them repaint at the new common size.
    void memberChanged();

    std::vector<ShrinkToFitText*> m_members;
};

} // namespace kobrix
