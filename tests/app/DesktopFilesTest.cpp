/*
 * Reads the desktop integration files from the application directory and checks them against files
 * the program writes. The MIME description's glob must be "*.esm", and its string match at a byte
 * offset must find the signature in saved systems of 2 and 5 equations. The desktop entry must
 * launch with a file argument, declare that MIME type and name its icon. No message box may appear
 * along the way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "files/ESetFile.h"
#include "model/ESetArrayService.h"
#include "tests/support/RecordingBoxes.h"
#include "tests/support/TestEnvironment.h"

namespace {

std::string AppFile(const std::string& name)
{
    // A file that cannot be opened yields empty text, which Capture then reports as a failed
    // search.
    std::ifstream in(std::string(LINSYS_APP_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Capture(const std::string& text, const std::string& pattern)
{
    std::smatch match;
    EXPECT_TRUE(std::regex_search(text, match, std::regex(pattern))) << pattern;
    // Only the first group is returned; a failed search gives an empty string, so the comparisons
    // that use it fail as well.
    return match.size() > 1 ? match[1].str() : std::string();
}

// The desktop's type of an ".esm" file must match what the program writes:
// its signature where the file's header holds it, and the entry that opens it.
TEST(DesktopFilesTest, TheFileTypeMatchesTheWrittenFileAndTheEntryOpensIt)
{
    testing_support::TestEnvironment env;
    testing_support::RecordingBoxes boxes;
    testing_support::TempDir dir;
    const std::string mime = AppFile("linsys-esm.xml");
    const std::string type = Capture(mime, "<mime-type type=\"([^\"]+)\"");
    EXPECT_EQ(Capture(mime, "<glob pattern=\"([^\"]+)\""), "*.esm");
    const std::string offset = Capture(mime, "<match type=\"string\" offset=\"([0-9]+)\"");
    const std::string value = Capture(mime, "offset=\"[0-9]+\" value=\"([^\"]+)\"");
    EXPECT_EQ(value, "ESet Matrix Data");

    for (const std::int32_t n : {2, 5}) {
        TESetCTRL set;
        ASSERT_TRUE(InitESetArrays(set, n));
        const std::string file = dir.File("s" + std::to_string(n) + ".esm");
        ASSERT_TRUE(SaveESetToFile(file, set, ESetUFCB));
        const std::string bytes = testing_support::ReadFile(file);
        // The size check keeps the substr below within the file's bytes.
        ASSERT_GE(bytes.size(), std::stoul(offset) + value.size());
        EXPECT_EQ(bytes.substr(std::stoul(offset), value.size()), value) << "N = " << n;
    }

    const std::string entry = AppFile("linsys.desktop");
    EXPECT_EQ(Capture(entry, "\nExec=([^\n]*)\n"), "linsys %f");
    EXPECT_EQ(Capture(entry, "\nMimeType=([^\n]*)\n"), type + ";");
    EXPECT_EQ(Capture(entry, "\nIcon=([^\n]*)\n"), "linsys");
    EXPECT_TRUE(boxes.boxes().empty());
}

}  // namespace
