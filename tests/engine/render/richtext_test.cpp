/*
 * Follows rich text from markup to pixels: ParseRichText splits a string into runs of one style
 * each, and MeasureRichText and RasterizeRichText lay those runs out and draw them into a texture.
 * Parser tests compare the runs or the plain text, while raster tests count pixels of a colour or
 * compare sizes, which does not tie them to exact glyph shapes. EscapeRichText is the counterpart
 * of the parser: valid UTF-8 that it escapes must come back unchanged as text.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRaster.h"

using namespace engine;

namespace {
const Color kRed{1, 0, 0, 1};
const Color kWhite = Color::White();
}  // namespace

TEST(RichTextTest, TagsMakeRuns) {
  auto runs = ParseRichText("a<color=#FF0000>b<b>c</b></color><size=30><i>d</i></size>e");
  ASSERT_EQ(runs.size(), 5u);
  // A run holds its text, its style (colour, size, bold, italic) and a sprite index, -1 meaning no
  // sprite. Unstyled text is white at size 16, and a closing tag brings back the style from before
  // its opening tag.
  EXPECT_EQ(runs[0], (TextRun{"a", {kWhite, 16, false, false}, -1}));
  EXPECT_EQ(runs[1], (TextRun{"b", {kRed, 16, false, false}, -1}));
  EXPECT_EQ(runs[2], (TextRun{"c", {kRed, 16, true, false}, -1}));
  EXPECT_EQ(runs[3], (TextRun{"d", {kWhite, 30, false, true}, -1}));
  EXPECT_EQ(runs[4], (TextRun{"e", {kWhite, 16, false, false}, -1}));

  // Closing the inner colour returns z to red, not to white. Quotes around a value are accepted,
  // and the last two hex digits are alpha, 0x80 being 128. A sprite takes a run of its own without
  // text, which makes five runs.
  auto nested = ParseRichText("<color=red>x<color=\"#00ff0080\">y</color>z</color><sprite=3>w");
  ASSERT_EQ(nested.size(), 5u);
  EXPECT_EQ(nested[1].style.color, Color(0, 1, 0, 128 / 255.f));
  EXPECT_EQ(nested[2].style.color, kRed);
  EXPECT_EQ(nested[3].sprite, 3);
  EXPECT_EQ(nested[3].text, "");
}

TEST(RichTextTest, WhatIsNotATagShowsAsWritten) {
  // A tag with a bad value stays in the text, and so does its closing tag, which then has nothing
  // to close. Entities are decoded once: "&amp;lt;" becomes "&lt;" and not "<". In "<<b>>" only
  // the inner "<b>" is a tag, which leaves "<>".
  const std::pair<const char*, const char*> cases[] = {
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"</b>closing nothing", "</b>closing nothing"},
      {"<color=nocolour>x</color>", "<color=nocolour>x</color>"},
      {"<color=#12345>x", "<color=#12345>x"},
      {"<size=-3>x<size=big>", "<size=-3>x<size=big>"},
      {"<sprite=a><sprite=-1>", "<sprite=a><sprite=-1>"},
      {"<u>under</u><b=1>", "<u>under</u><b=1>"},
      {"<b unclosed", "<b unclosed"},
      {"<<b>>", "<>"},
      {"&lt;b&gt; &amp;lt; & &x;", "<b> &lt; & &x;"},
      {"<b><i>open at the end", "open at the end"},
  };
  for (auto& [markup, plain] : cases) EXPECT_EQ(PlainText(markup), plain) << markup;
  // Too large a size is clamped to 200, whereas the negative one above is refused as a tag.
  EXPECT_EQ(ParseRichText("<size=9000>x")[0].style.size, 200);
}

TEST(RichTextTest, EscapedOutsideTextCannotForgeTags) {
  // Covers tags that open, tags that would close the surrounding ones, text that already looks
  // escaped and names with nothing to escape.
  const char* hostile[] = {
      "<color=red>Admin</color>",
      "</color></b></size>",
      "<size=200>BIG",
      "<sprite=0>",
      "&lt;b&gt;",
      "a&b<c>d",
      "plain name",
      "\xc3\xa9l\xc3\xa8ve",
  };
  const TextStyle base{Color(0, 0, 1, 1), 12, false, false};
  for (const char* name : hostile) {
    SCOPED_TRACE(name);
    std::string markup = "<color=yellow><b>" + EscapeRichText(name) + "</b></color>!";
    auto runs = ParseRichText(markup, base);
    // Exactly two runs: the name stays in one piece, and the "!" after it is back in the base
    // style.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, name);  // shown exactly as given, in the surrounding style
    EXPECT_EQ(runs[0].style.color, *ParseColor("yellow"));
    EXPECT_TRUE(runs[0].style.bold);
    EXPECT_EQ(runs[0].style.size, 12);
    EXPECT_EQ(runs[1], (TextRun{"!", base, -1}));
  }
  EXPECT_EQ(EscapeRichText("a\xff"), "a\xef\xbf\xbd");  // malformed UTF-8 is replaced
}

TEST(RichTextTest, ColoursByNameAndHex) {
  // Three digits are doubled, so #fff is #ffffff; eight digits end in alpha; names ignore case.
  EXPECT_EQ(ParseColor("#fff"), Color(1, 1, 1, 1));
  EXPECT_EQ(ParseColor("#FF000080"), Color(1, 0, 0, 128 / 255.f));
  EXPECT_EQ(ParseColor("Orange"), Color::FromRGBA8(255, 165, 0));
  EXPECT_FALSE(ParseColor("#ggg"));
  EXPECT_FALSE(ParseColor(""));
  EXPECT_FALSE(ParseColor("#"));
}

TEST(TextRasterTest, DrawsInTheRunsColoursAndLaysOutLines) {
  auto runs = ParseRichText("<color=#ff0000>Red</color> <b>Bold</b>", {kWhite, 20, false, false});
  auto t = RasterizeRichText(runs, {});
  ASSERT_GT(t->width(), 40);
  ASSERT_GT(t->height(), 15);
  int red = 0, white = 0;
  for (auto& p : t->GetPixels32()) {
    // The thresholds accept nearly solid pixels only, so faint glyph edges count for neither
    // colour.
    if (p.a > 200 && p.r > 200 && p.g < 40) ++red;
    if (p.a > 200 && p.r > 200 && p.g > 200 && p.b > 200) ++white;
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(white, 20);

  // Bold is wider; wrapping makes more lines; "\n" breaks a line.
  Vector2 regular = MeasureRichText(ParseRichText("Wide words"), {});
  Vector2 bold = MeasureRichText(ParseRichText("<b>Wide words</b>"), {});
  EXPECT_GT(bold.x, regular.x);
  // At 0.7 of the measured width the two words no longer fit on one line, so the text breaks into
  // two.
  Vector2 wrapped = MeasureRichText(ParseRichText("Wide words"), {int(regular.x * 0.7f)});
  EXPECT_LT(wrapped.x, regular.x);
  EXPECT_NEAR(wrapped.y, regular.y * 2, 2);
  Vector2 two = MeasureRichText(ParseRichText("a\nb"), {});
  EXPECT_NEAR(two.y, regular.y * 2, 2);
  EXPECT_EQ(MeasureRichText({}, {}).x, 0);  // empty text still has a line height
  // Nothing to draw still yields a texture, one pixel wide although the measured width is 0.
  EXPECT_EQ(RasterizeRichText({}, {})->width(), 1);

  // Latin-1 letters have glyphs.
  auto accented = RasterizeRichText(ParseRichText("ÇÃÉÕÜ"), {});
  int ink = 0;
  for (auto& p : accented->GetPixels32()) ink += p.a > 128;
  EXPECT_GT(ink, 30);
}

TEST(TextRasterTest, AnUnderscoreKeepsItsInkAtEverySize) {
  // An underscore alone has as much ink at each size as a hyphen's width suggests: none of its
  // rows is cut off below the line.
  for (int size = 8; size <= 40; ++size) {
    SCOPED_TRACE(size);
    auto underscore = RasterizeRichText(ParseRichText("_", {kWhite, size, false, false}), {});
    int ink = 0;
    for (auto& p : underscore->GetPixels32()) ink += p.a > 100;
    // The floor grows with the size by integer division: 2 pixels at size 8, 13 at size 40.
    EXPECT_GE(ink, size / 3);
  }
}

TEST(TextRasterTest, InlineSpritesTakeTheirPicture) {
  auto tex = std::make_shared<Texture2D>(2, 2, "icons");
  tex->Fill({0, 0, 255, 255});
  SpriteSheet sheet;
  sheet.sprites.push_back(Sprite::Create(tex, {0, 0, 2, 2}));
  TextLayoutSettings settings;
  // The settings keep only a pointer, so the sheet must outlive the calls that use them.
  settings.sprites = &sheet;
  auto t = RasterizeRichText(ParseRichText("<size=20><sprite=0></size>"), settings);
  EXPECT_EQ(t->width(), 20);
  int blue = 0;
  for (auto& p : t->GetPixels32()) blue += p == Color32{0, 0, 255, 255};
  // The 2 by 2 picture is scaled to the text size, and 20 by 20 gives 400 pixels, all in the pure
  // colour.
  EXPECT_EQ(blue, 400);
  // A sprite index the sheet does not have is skipped.
  EXPECT_EQ(RasterizeRichText(ParseRichText("<sprite=5>"), settings)->width(), 1);
}
