#pragma once

#include "models/records/klasse_data.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QPainter;

namespace kobrix {

class RestartableTimer;
struct TileColors;

// One class tile: the class name in bold over the subject, centred and
// shrunk to fit, on a face in the class colour with a darker border; the
// text white or black by the colour's brightness. The tile of the class
// taught now is larger and raised higher, with a shadow in its own colour.
// The wrap it lies in reports the presses; the tile does what they mean.
class Klassenkachel : public QWidget {
    Q_OBJECT
public:
    // `context` is the view that made the tile (the class form opens over it).
    Klassenkachel(std::shared_ptr<KlasseData> klasse, QWidget* context, RestartableTimer& timer,
                  QWidget* parent = nullptr);

    const std::shared_ptr<KlasseData>& klasse() const { return m_klasse; }
    // Takes the class's record, whether it is taught now and the size
    // among `klassen` classes in a window of `window`.
    void setState(std::shared_ptr<KlasseData> klasse, bool running, int klassen, const QSize& window);
    bool isaktClass() const { return m_running; }
    QColor textColor() const;

    // A tap: remembers that a class was opened from a tile, then opens the
    // class into its hub through the root navigator.
    void tap();
    // A double tap, or a long press released in place: the class form.
    void openForm();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The face with its border and texts; its shadow draws it too.
    void paintFace(QPainter& p) const;
    // The face without its texts: what the shadow is cast by.
    void paintPlate(QPainter& p) const;
    void paintPlate(QPainter& p, const TileColors& colors) const;
    QRectF plateRect() const;
    TileColors colors() const;

    std::shared_ptr<KlasseData> m_klasse;
    QPointer<QWidget> m_context;
    RestartableTimer& m_timer;
    bool m_running = false;
};

} // namespace kobrix
