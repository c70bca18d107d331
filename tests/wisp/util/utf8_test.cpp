#include "wisp/util/utf8.h"

#include <gtest/gtest.h>
#include <string>

// Short texts are checked in place by words that may overlap; every byte of
// every length must still be looked at, as the full check does.
TEST(Utf8, EveryByteOfATextOfAnyLengthCounts)
{
    const auto valid = [](const std::string& s) { return wisp::utf8::isValid(s); };
    for (std::size_t n = 0; n <= 40; ++n) {
        const std::string plain(n, 'a');
        EXPECT_TRUE(valid(plain)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            std::string bad = plain;
            bad[at] = '\xFF';
            EXPECT_FALSE(valid(bad)) << n << " at " << at;
            if (at + 1 < n) {
                std::string umlaut = plain;
                umlaut.replace(at, 2, "\xC3\xA4");
                EXPECT_TRUE(valid(umlaut)) << n << " at " << at;
            }
        }
        if (n > 0) {
            std::string truncated = plain;
            truncated.back() = '\xC3';
            EXPECT_FALSE(valid(truncated)) << n;
        }
    }
}
