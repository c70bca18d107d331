#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace kobrix {

// The two weight fields of a class, side by side: a centred field of digits
// (at most four) over "große LNW", the separator, and one over "kleine LNW";
// under them the weights' message, shown while one is set.
class GewichtungRow : public QWidget {
    Q_OBJECT
public:
    GewichtungRow(const QString& separator, QWidget* parent = nullptr);

    QLineEdit* grosse() const { return m_grosse; }
    QLineEdit* kleine() const { return m_kleine; }
    void setWeights(qint64 grosse, qint64 kleine);
    // The typed weights, 1 for an empty field.
    qint64 grosseWeight() const;
    qint64 kleineWeight() const;
    // Shows the weights' message, or hides it without one.
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const;

private:
    QLineEdit* m_grosse;
    QLineEdit* m_kleine;
    QLabel* m_error;
};

} // namespace kobrix
