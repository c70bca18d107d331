// The test program links the same resource object as kobrix.exe, so it reads
// the icon, the manifest and the version block from its own file.
#include "kobrix_identity.h"
#include "runner/win/arguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

using kobrix::win::WideToUtf8;

namespace {

// An empty result means failure at any step, which the caller asserts against before it queries
// the block.
std::vector<char> ownVersionBlock()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // Zero means the call failed; a return equal to the buffer size means the path was cut off,
    // and a cut path would name the wrong file.
    if (length == 0 || length == MAX_PATH)
        return {};
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data()))
        return {};
    return block;
}

std::string versionString(std::vector<char>& block, const wchar_t* key)
{
    // The table name is language 0409 followed by code page 04e4 in hex, the same pair the
    // translation check expects as 0x0409 and 0x04E4.
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + key;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0)
        return "<missing>";
    return WideToUtf8(static_cast<const wchar_t*>(value));
}

// A null module means the running executable. The length is passed explicitly because binary
// resources contain zero bytes; a resource that is not found gives an empty string.
std::string resourceBytes(const wchar_t* name, const wchar_t* type)
{
    HRSRC found = FindResourceW(nullptr, name, type);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return std::string(static_cast<const char*>(data), SizeofResource(nullptr, found));
}

} // namespace

TEST(Resources, VersionBlockNamesTheProgramAsTheIdentityHeaderDoes)
{
    std::vector<char> block = ownVersionBlock();
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(versionString(block, L"CompanyName"), KOBRIX_ORGANISATION);
    EXPECT_EQ(versionString(block, L"ProductName"), KOBRIX_PRODUCT);
    EXPECT_EQ(versionString(block, L"FileDescription"), "kobrix");
    EXPECT_EQ(versionString(block, L"InternalName"), "kobrix");
    EXPECT_EQ(versionString(block, L"OriginalFilename"), "kobrix.exe");
    EXPECT_EQ(versionString(block, L"FileVersion"), "1.2.0");
    EXPECT_EQ(versionString(block, L"ProductVersion"), "1.2.0");
    EXPECT_NE(versionString(block, L"LegalCopyright"), "<missing>");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first: (2, 1) is 0x00010002, major 1 and minor 2. The low half
    // below is 0, which completes 1.2.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(2, 1)));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(MAKELONG(2, 1)));
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    WORD* translation = nullptr;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes here: four bytes are the two words read next.
    ASSERT_GE(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 0x04E4);
}

TEST(Resources, IconGroup101HoldsOne256PixelPng)
{
    const std::string group = resourceBytes(MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    // A 6-byte header and one 14-byte entry, so every index used below, up to 19, is in range.
    ASSERT_GE(group.size(), 6u + 14u);
    EXPECT_EQ(group[4], 1); // one entry
    EXPECT_EQ(group[6], 0); // width 0: the 256-pixel class
    EXPECT_EQ(group[7], 0);
    // The icon's id is the entry's last two bytes, at 6 + 12 = 18, low byte first. The casts
    // matter where char is signed: a byte of 0x80 or more would otherwise set the high bits of the
    // result.
    const auto iconId =
        static_cast<WORD>(static_cast<unsigned char>(group[18]) | static_cast<unsigned char>(group[19]) << 8);
    const std::string icon = resourceBytes(MAKEINTRESOURCEW(iconId), MAKEINTRESOURCEW(3)); // RT_ICON
    EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_NE(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101)), nullptr);
}

TEST(Resources, ManifestAsksForNoElevationAndPerMonitorDpi)
{
    const std::string manifest = resourceBytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)); // RT_MANIFEST
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2<"), std::string::npos);
    const auto win10 = manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}");
    const auto win81 = manifest.find("{1f676c76-80e1-4239-95bb-83d0f6d0da78}");
    const auto win8 = manifest.find("{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}");
    const auto win7 = manifest.find("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}");
    // This one check covers all four: a text that is not found has position npos, the largest
    // value, so it would fail the "less than" comparison that has it on the left.
    ASSERT_NE(win7, std::string::npos);
    EXPECT_LT(win10, win81);
    EXPECT_LT(win81, win8);
    EXPECT_LT(win8, win7);
}
