#pragma once

#include <QPixmap>
#include <QWidget>

namespace kobrix {

// A picture scaled to the height of the view (its width following the
// picture's proportions), centred across and clipped to the view, with
// optionally rounded corners. Wants `size` and never grows beyond it.
class FittedPicture : public QWidget {
    Q_OBJECT
public:
    FittedPicture(const QString& path, QSize size, double radius = 0, QWidget* parent = nullptr);

    const QPixmap& pixmap() const { return m_pixmap; }
    QString path() const { return m_path; }

    QSize sizeHint() const override { return m_size; }
    QSize minimumSizeHint() const override { return {1, 1}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_path;
    QPixmap m_pixmap;
    QSize m_size;
    double m_radius;
};

} // namespace kobrix
