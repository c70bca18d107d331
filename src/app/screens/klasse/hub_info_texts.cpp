/*
 * Builds two help texts as Information values, each a blue title with a list of text runs. Neither
 * function reads stored data; each call fills a new value and hands it to the caller. Line breaks
 * and gaps are part of the strings, so a run added to a list has to bring its own breaks.
 */
#include "screens/klasse/hub_info_texts.h"

#include "styles/palette.h"

namespace kobrix::hubinfo {

Information notenInformation()
{
    Information info;
    info.title = QStringLiteral("So funktioniert das Notenblatt:");
    info.titleColor = palette::blue;
    info.titlePixelSize = 15;
    info.textPixelSize = 13;
    // Both lambdas decode UTF-8, which the umlauts in the plain literals need. The flag is all
    // that tells a heading from body text.
    const auto heading = [](const char* text) { return InfoRun{QString::fromUtf8(text), true}; };
    const auto plain = [](const char* text) { return InfoRun{QString::fromUtf8(text), false}; };
    // The long stretches of blanks under (2) lay out two columns, a) on the left and b) on the
    // right: "trage nur die Noten ein" belongs to b) although it stands in the middle of the
    // sentence for a). Changing words or the text size there shifts the right column, so the
    // blanks have to be adjusted along with it.
    info.runs = {
        heading("(1) schriftl. LNW\n"),
        plain("Erstelle einen neuen schriftlichen Leistungsnachweis (z.B. Schulaufgabe, Test, ...) und lege die "
              "Details fest. "),
        heading("\n\n(2) Noten eintragen für schriftlichen LNW"),
        plain("\nKlicke auf die Spaltenüberschrift (z.B. SA, KA, ...) und wähle aus: "),
        InfoRun{QStringLiteral("\n \n "), false, 3},
        heading("    a) Auswertungsblatt                                                                               "
                "        b) Noten eintragen"),
        plain("\n        Erstelle ein Auswertungsblatt, auf dem du Einzelpunkte der                           trage "
              "nur die Noten ein\n"
              "        schriftlichen Arbeit schnell und effektiv eintragen kannst, \n"
              "        Notenschlüssel anlegen und auch Nachschriften erzeugen kannst."),
        heading("\n\n(3) mündl. Spalte einfügen"),
        plain("\nFalls du eine mündliche Leistung (z.B. Unterrichtsbeitrag, Abfrage, ...) eintragen möchtest, \n"
              "dafür aber derzeit noch keine Spalte existiert, kannst du diese hier einblenden lassen.\n"),
        heading("\n(4) mündliche Note eintragen"),
        plain("\nKlicke in die gewünschte Zelle und trage die Note im sich öffnenden Fenster ein.\n"
              "In grün siehst du die Schnitte der seit der letzten mündl. Note eingetragenen Einschätzungen. \n"
              "Sie können dir bei der Notenfindung helfen."),
        heading("\n\n(5) Tipps"),
        plain("\nUm das Übertragen der Noten in dein Schulsystem zu erleichtern, kannst du dir alle mündlichen "
              "Noten, die seit \nder letzten Übertragung hinzugekommen sind, hervorheben lassen.\n"
              "Um dir nur ein bestimmten Halbjahr anzeigen zu lassen, nutze den Button oben rechts.\n"
              "Falls z.B. für die Oberstufe ein eigener Halbjahrestermin gilt, kannst du diesen hier festlegen. "),
    };
    return info;
}

Information checklisteInformation()
{
    Information info;
    info.title = QStringLiteral("So benutzt du die Checkliste:");
    info.titleColor = palette::blue;
    // A single run is enough here, and the text sizes stay at Information's own defaults.
    info.runs = {InfoRun{QStringLiteral(
        "- Klicke in die Zellen, um einen Haken zu setzen bzw. zu entfernen. \n\n- Klicke auf die "
        "Spaltenüberschrift, um die fehlenden Namen in dieser Kategorie hervorzuheben.\n\n- Klicke doppelt auf die "
        "Spaltenüberschrift, um die Checkliste zurückzusetzen.")}};
    return info;
}

} // namespace kobrix::hubinfo
