/*
 * Checks how a UTF-16 text file becomes the fixed table g_quotes, with lines taken in pairs as
 * text and author. The fixture's Read turns a string into bytes, writes them as quotes_u.txt in a
 * temporary program folder and calls ReadQoutesList, after which the tests compare the table. The
 * table is global and outlives each test, so the fixture clears it before every one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_fixture.h"
#include "shell/loading_screen.h"

namespace {

using namespace test_resources;

// The low byte goes first whatever the machine's own order: 'A' becomes 0x41, 0x00.
std::vector<uint8_t> Utf16Le(const std::u16string& text) {
    std::vector<uint8_t> bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    return bytes;
}

class QuotesTest : public ::testing::Test {
  protected:
    QuotesTest() { std::memset(g_quotes, 0, sizeof(g_quotes)); }
    void Read(const std::u16string& text) {
        m_folder.Folder().Write("quotes_u.txt", Utf16Le(text));
        ReadQoutesList();
    }
    ProgramFolder m_folder;
};

TEST_F(QuotesTest, LinesAlternateBetweenQuoteAndAuthor) {
    Read(u"A\nB\nC\nD");
    EXPECT_EQ(std::u16string(g_quotes[0].m_text), u"A");
    EXPECT_EQ(std::u16string(g_quotes[0].m_author), u"B");
    EXPECT_EQ(std::u16string(g_quotes[1].m_text), u"C");
    EXPECT_EQ(std::u16string(g_quotes[1].m_author), u"D");
    EXPECT_EQ(g_quotes[2].m_text[0], 0);
}

TEST_F(QuotesTest, CarriageReturnsAndTheByteOrderMarkStayInTheText) {
    Read(u"\uFEFFA\r\nB\r\nC\r\nD\r\n");
    EXPECT_EQ(std::u16string(g_quotes[0].m_text), u"\uFEFFA\r");
    EXPECT_EQ(std::u16string(g_quotes[0].m_author), u"B\r");
    EXPECT_EQ(std::u16string(g_quotes[1].m_author), u"D\r");
}

TEST_F(QuotesTest, AZeroUnitEndsTheFile) {
    Read(std::u16string(u"A\nB\n") + u'\0' + u"C\nD\n");
    EXPECT_EQ(std::u16string(g_quotes[0].m_author), u"B");
    EXPECT_EQ(g_quotes[1].m_text[0], 0);
}

TEST_F(QuotesTest, LongLinesAndExtraRecordsAreCutInsideTheTable) {
    // The 300 units are cut to 254 and the rest of the line is dropped, since the author still
    // comes from the next line. The text holds 40 records, and the last one checked is number 30.
    std::u16string text = std::u16string(300, u'x') + u"\nauthor\n";
    for (int i = 1; i < 40; ++i) text += u"q\na\n";
    Read(text);
    EXPECT_EQ(std::u16string(g_quotes[0].m_text), std::u16string(254, u'x'));
    EXPECT_EQ(std::u16string(g_quotes[0].m_author), u"author");
    EXPECT_EQ(std::u16string(g_quotes[29].m_author), u"a");
}

TEST_F(QuotesTest, AnOddLastByteIsAUnitOfItsOwn) {
    // The file has five bytes, so 'B' has no high byte and is read as if that were 0.
    m_folder.Folder().Write("quotes_u.txt", std::vector<uint8_t>{'A', 0, '\n', 0, 'B'});
    ReadQoutesList();
    EXPECT_EQ(std::u16string(g_quotes[0].m_text), u"A");
    EXPECT_EQ(std::u16string(g_quotes[0].m_author), u"B");
}

TEST_F(QuotesTest, AMissingFileChangesNothing) {
    // The mark would vanish if a failed read cleared the table.
    g_quotes[3].m_text[0] = u'Q';
    ReadQoutesList();
    EXPECT_EQ(g_quotes[3].m_text[0], u'Q');
}

}  // namespace
