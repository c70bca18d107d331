/*
 * Lays out two digit fields with a separator between them, captions below and a message row across
 * the bottom. The text of the fields is the sole store of the weights: setWeights() writes it and
 * the getters parse it afresh on each call. The message likewise lives in its label, whose hidden
 * flag tells whether one is set.
 */
#include "ui/gewichtung_row.h"

#include "models/klassen/class_form_rules.h"
#include "styles/palette.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kobrix {

namespace {

QLabel* caption(const QString& text, int px, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPixelSize(px);
    label->setFont(f);
    return label;
}

// The pattern also admits an empty text, so a field can be cleared while typing. The validator
// belongs to the field and is deleted with it.
QLineEdit* weightField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(56);
    // Digits only, and few enough that no weight passes the integer range.
    field->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(klassendefaults::kGewichtungStellen)), field));
    return field;
}

} // namespace

// The left field is created first, which also puts it first in the Tab order.
GewichtungRow::GewichtungRow(const QString& separator, QWidget* parent)
    : QWidget(parent), m_grosse(weightField("grosseLNW", this)), m_kleine(weightField("kleineLNW", this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(m_grosse, 0, 0, Qt::AlignHCenter);
    grid->addWidget(caption(separator, 16, this), 0, 1);
    grid->addWidget(m_kleine, 0, 2, Qt::AlignHCenter);
    grid->addWidget(caption(QStringLiteral("große LNW"), 11, this), 1, 0);
    grid->addWidget(caption(QStringLiteral("kleine LNW"), 11, this), 1, 2);
    m_error = caption(QString(), 11, this);
    m_error->setObjectName(QStringLiteral("gewichtungFehler"));
    m_error->setWordWrap(true);
    QPalette p = m_error->palette();
    p.setColor(QPalette::WindowText, palette::red);
    m_error->setPalette(p);
    // An explicit hide keeps the label hidden when the row is shown, so error() starts out empty
    // and the third grid row takes no height.
    m_error->hide();
    grid->addWidget(m_error, 2, 0, 1, 3);
}

// The validator filters typing, not setText(), so the values passed here should fit its digits.
void GewichtungRow::setWeights(qint64 grosse, qint64 kleine)
{
    m_grosse->setText(QString::number(grosse));
    m_kleine->setText(QString::number(kleine));
}

qint64 GewichtungRow::grosseWeight() const
{
    return gewichtungAus(m_grosse->text());
}

qint64 GewichtungRow::kleineWeight() const
{
    return gewichtungAus(m_kleine->text());
}

// An empty string still counts as a message: the label is shown and error() returns that string
// rather than nullopt.
void GewichtungRow::setError(const std::optional<QString>& message)
{
    m_error->setText(message.value_or(QString()));
    m_error->setVisible(message.has_value());
}

std::optional<QString> GewichtungRow::error() const
{
    // isHidden() rather than !isVisible(): a message set before the window is shown must count,
    // though nothing is visible yet.
    if (m_error->isHidden())
        return std::nullopt;
    return m_error->text();
}

} // namespace kobrix
