#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "shell/image_pack.h"

namespace frontend_test {
namespace {

class TextPagesTest : public FrontendFixture {
  protected:
    void Load(const std::string& text) {
        WriteFile("page.txt", text);
        LoadTextPage(g_textPage, u"page.txt");
    }
    std::u16string Paragraph(int32_t i) const { return g_textPage.m_paragraphs[i].m_text; }
};

TEST_F(TextPagesTest, TagsOpenParagraphsAndPictures) {
    Load("Before <text 1 0 20> Hello world\n<text 2 10 0> Small <image 25 -40 63519 help_ship.gif > <odd\n");
    const TextParagraph* p = g_textPage.m_paragraphs;
    EXPECT_EQ(Paragraph(0), u"Before ");
    EXPECT_EQ(p[0].m_fontCode, 0);  // no tag sets it: not drawn
    EXPECT_EQ(Paragraph(1), u"Hello world ");
    EXPECT_EQ(p[1].m_fontCode, 1);
    EXPECT_EQ(p[1].m_x, 0);
    EXPECT_EQ(p[2].m_gap, 20);  // the space below paragraph 1
    EXPECT_EQ(Paragraph(2), u"Small <odd ");
    EXPECT_EQ(p[2].m_fontCode, 2);
    EXPECT_EQ(p[2].m_x, 10);
    EXPECT_EQ(p[3].m_gap, 0);
    const TextPicture& picture = g_textPage.m_pictures[0];
    EXPECT_EQ(Text(picture.m_name), u"help_ship.gif");
    EXPECT_EQ(picture.m_x, 25);
    EXPECT_EQ(picture.m_y, -40);
    EXPECT_EQ(picture.m_colourKey, 63519);
    EXPECT_EQ(g_textPage.m_pictures[1].m_name[0], 0);
}

TEST_F(TextPagesTest, AShortPageAfterALongOneKeepsTheOldFontsWithEmptyTexts) {
    Load("<text 1 0 0> a <text 3 0 0> b <text 4 5 0> c");
    Load("<text 5 0 0> only");
    EXPECT_EQ(Paragraph(1), u"only ");
    EXPECT_EQ(g_textPage.m_paragraphs[1].m_fontCode, 5);
    EXPECT_EQ(Paragraph(2), u"");
    EXPECT_EQ(g_textPage.m_paragraphs[3].m_fontCode, 4);
    EXPECT_EQ(g_textPage.m_paragraphs[3].m_x, 5);

    // A file that cannot be opened leaves the page.
    LoadTextPage(g_textPage, u"missing.txt");
    EXPECT_EQ(Paragraph(1), u"only ");
}

TEST_F(TextPagesTest, ThePageHoldsWhatFitsAndDropsTheRest) {
    std::string text;
    for (int32_t i = 1; i <= 45; ++i)
        text += "<text 1 0 " + std::to_string(i) + "> w" + std::to_string(i) + " ";
    for (int32_t i = 0; i < 105; ++i) text += "<image 0 0 99999 pic" + std::to_string(i) + ".gif > ";
    text +=
        std::string(300, 'x') + " " + std::string(600, 'y') + " <image 1 2 3 " + std::string(80, 'n') + " >";
    Load(text);
    EXPECT_EQ(Paragraph(39), u"w39 ");  // the 39th tag opens the last paragraph
    for (int32_t i = 1; i < 40; ++i) EXPECT_EQ(g_textPage.m_paragraphs[i].m_gap, i - 1) << i;
    EXPECT_EQ(Text(g_textPage.m_pictures[99].m_name), u"pic99.gif");
    EXPECT_EQ(g_textPage.m_pictures[0].m_colourKey, kNoColourKey);  // a key outside 16 bits: none

    // The same words after a page with room: a 300-letter word is cut at 51, a paragraph at 499.
    text = "<text 1 0 0> " + std::string(300, 'x');
    for (int32_t i = 0; i < 20; ++i) text += " " + std::string(40, 'a' + i);
    text += " <image 1 2 3 " + std::string(80, 'n') + " >";
    Load(text);
    EXPECT_EQ(Paragraph(1).substr(0, 52), std::u16string(51, u'x') + u" ");
    EXPECT_EQ(Paragraph(1).size(), 499u);
    EXPECT_EQ(Text(g_textPage.m_pictures[0].m_name), std::u16string(49, u'n'));
}

TEST_F(TextPagesTest, DrawingStacksParagraphsByHeightAndGap) {
    // One font throughout, so every one-line paragraph has the same height, whatever it is.
    Load("Before <text 2 0 20> Hello world <text 2 10 0> Small <text 2 0 0> Third");
    g_textPage.m_paragraphs[0].m_fontCode = 2;
    g_cameraX = 415.0f;
    g_cameraY = -300.0f;
    DrawTextPage(g_textPage, m_display.get());
    const TextParagraph* p = g_textPage.m_paragraphs;
    EXPECT_EQ((p[2].m_y - p[1].m_y) - (p[3].m_y - p[2].m_y), 20);

    // A paragraph that starts below the screen ends the drawing.
    g_textPage.m_paragraphs[3].m_gap = 400;
    g_textPage.m_paragraphs[4].m_y = -1;
    DrawTextPage(g_textPage, m_display.get());
    EXPECT_GT(p[3].m_y, 320);
    EXPECT_EQ(p[4].m_y, -1);
}

}  // namespace
}  // namespace frontend_test
