/*
 * Tests TMsgBox's line buffer and return value with a TScopedModalHandler, which records each
 * request's Text, Caption and Flags in Messages instead of showing a box, and can answer through a
 * given function.
 */
#include <gtest/gtest.h>

#include <QList>
#include <functional>

#include "core/messagesink.h"
#include "widgets/modalrunner.h"
#include "widgets/msgbox.h"

using namespace Qt::StringLiterals;

TEST(MsgBox, LineBuffer) {
    const struct {
        const char* Name;
        std::function<void(TMsgBox&)> Fill;
        QStringList Texts;  // the texts passed to Show, one call each
        // The Text of each recorded request, in the order the Show calls made them.
        QStringList Shown;
    } cases[] = {
        {"nothing buffered shows an empty box", [](TMsgBox&) {}, {u""_s}, {u""_s}},
        {"each buffered line ends in CR LF, then the buffer is empty",
         [](TMsgBox& ABox) {
             ABox.AddLine(u"是否恢复？"_s);
             ABox.AddLine(u""_s);
         },
         {u""_s, u""_s},
         {u"是否恢复？\r\n\r\n"_s, u""_s}},
        {"a text of its own is shown as it is and leaves the buffer for later",
         [](TMsgBox& ABox) { ABox.AddLine(u"第一行"_s); },
         {u"另一条"_s, u""_s},
         {u"另一条"_s, u"第一行\r\n"_s}},
        {"formatted lines",
         [](TMsgBox& ABox) { ABox.AddFormat(u"共 %d 张单子"_s, {3}); },
         {u""_s},
         {u"共 3 张单子\r\n"_s}},
        {"cleared",
         [](TMsgBox& ABox) {
             ABox.AddLine(u"旧的"_s);
             ABox.Clear();
         },
         {u""_s},
         {u""_s}},
    };
    for (const auto& c : cases) {
        // A fresh handler and box for each case, so neither recorded requests nor buffered lines
        // carry over between cases.
        TScopedModalHandler handler;
        TMsgBox box;
        c.Fill(box);
        // An empty text makes Show take the buffered lines and empty the buffer. In the third case
        // "另一条" is shown first, so the buffered line appears only on the second, empty call.
        for (const QString& text : c.Texts) box.Show(text, u"提示"_s, MB_ICONINFORMATION);
        QStringList shown;
        for (const TMessageRequest& request : handler.Messages) shown << request.Text;
        EXPECT_EQ(shown, c.Shown) << c.Name;
    }
}

TEST(MsgBox, ReturnsThePressedButton) {
    // The second argument answers every request, here with IDNO; the empty first argument sets
    // nothing.
    TScopedModalHandler handler({}, [](const TMessageRequest&) { return int(IDNO); });
    TMsgBox box;
    // This overload takes the parent first and the caption last, unlike the three-argument Show
    // used above.
    EXPECT_EQ(box.Show(nullptr, u"是否恢复？"_s, MB_YESNO | MB_ICONWARNING, u"数据恢复导入"_s), IDNO);
    ASSERT_EQ(handler.Messages.size(), 1);
    EXPECT_EQ(handler.Messages[0].Caption, u"数据恢复导入"_s);
    // The flags reach the handler as the single combined value of MB_YESNO and MB_ICONWARNING.
    EXPECT_EQ(handler.Messages[0].Flags, 52);
}
