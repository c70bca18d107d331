#pragma once

// The dialog "Schüler aus Klasse übernehmen": copies the pupils of another
// class of the school year into the open class.

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QListWidget;
class QTableWidget;

namespace kobrix {

// The class picker: the classes of klassenbox in key order (the row of the
// open class empty), and the pupils of the chosen one. Every choice calls
// `gewaehlt` with the class id.
class ImportAusKlassePicker : public QWidget {
    Q_OBJECT
public:
    ImportAusKlassePicker(const QString& eigeneKlassenID, std::function<void(const QString&)> gewaehlt, int listenHoehe,
                          QWidget* parent = nullptr);

    QListWidget* klassenListe() const { return m_klassen; }
    QTableWidget* schuelerListe() const { return m_schueler; }

private:
    void waehle(int row);

    std::vector<QString> m_ids;
    std::function<void(const QString&)> m_gewaehlt;
    QListWidget* m_klassen = nullptr;
    QWidget* m_rechts = nullptr;
    QTableWidget* m_schueler = nullptr;
};

// Shows the dialog over the window of `context` (an open class) and returns
// when it is closed. "Schüler aus der gewählten Klasse übernehmen" copies and
// closes; when a copy cannot be stored, the dialog stays open with the
// store's error and nothing is copied.
void createImportAusKlasse(QWidget* context);

} // namespace kobrix
