#pragma once

// The check of the key pages' painted tables that no text is cut: every cell
// is at least as wide as its text needs unwrapped.

#include "screens/schluessel/zellen_tafel.h"
#include "ui/table_cell.h"

#include <gtest/gtest.h>
#include <string>

namespace kobrix::test {

// `wo` names the case in a failure.
inline void expectZellenPassen(const ZellenTafel& t, const std::string& wo)
{
    const CellFonts fonts(t.font());
    const auto& zeilen = t.zeilen();
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const auto& zellen = zeilen[std::size_t(r)].zellen;
        for (int c = 0; c < int(zellen.size()); ++c) {
            const TableCell& zelle = zellen[std::size_t(c)].zelle;
            EXPECT_GE(t.zellenRechteck(r, c).width() + 1, naturalWidth(zelle, fonts))
                << wo << " " << t.objectName().toStdString() << " row " << r << " column " << c << " "
                << zelle.plainText().toStdString();
        }
    }
}

} // namespace kobrix::test
