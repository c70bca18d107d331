#pragma once

// The keypad of the points screens: two columns of tiles (whole numbers
// green on the left, halves teal on the right, "-" last) that scroll when
// they do not fit. A tap reports the tile's index.

#include "models/lnw/einzelpunkte_eingabe.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QPushButton;

namespace kobrix {

class PunkteTastatur : public QWidget {
    Q_OBJECT
public:
    explicit PunkteTastatur(QWidget* parent = nullptr);

    // New tiles (the same ones are kept as they are).
    void setTastatur(const Tastatur& tastatur);
    const Tastatur& tastatur() const { return m_tastatur; }
    // The tile buttons in index order (objectName "kachel<i>").
    const std::vector<QPushButton*>& kacheln() const { return m_kacheln; }

signals:
    void kachelGetippt(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void groessen();

    Tastatur m_tastatur;
    QWidget* m_innen;
    QGridLayout* m_raster;
    std::vector<QPushButton*> m_kacheln;
};

} // namespace kobrix
