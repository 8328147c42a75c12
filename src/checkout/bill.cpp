/*
 * Lays out fixed-width receipt text by counting each character's columns through the shop's code
 * page. TLineBlocks joins padded columns into one line, with at most one column taking the space
 * left by the others. TBill collects those lines and other left-aligned, right-aligned, centred,
 * blank and rule lines, and joins them with CRLF.
 */
#include "checkout/bill.h"

#include <algorithm>

#include "core/ansi.h"

namespace {

// Keeps as many characters as half the width, so the text fits even when every character is Chinese.
QString Cut(const QString& AText, int AWidth) {
    // Example: for a width of 7, three characters are kept, even when they are ASCII and would fit
    // more.
    return AText.left(std::max(0, AWidth / 2));
}

QString Fill(const QString& AText, int AWidth, TAlignment AAlign) {
    // Fill only pads: a text already as wide as AWidth or wider comes back unchanged, uncut.
    const int missing = AWidth - TBill::Width(AText);
    if (missing <= 0) return AText;
    switch (AAlign) {
        case TAlignment::taLeftJustify:
            return AText + QString(missing, u' ');
        case TAlignment::taRightJustify:
            return QString(missing, u' ') + AText;
        case TAlignment::taCenter: {
            const QString side(missing / 2, u' ');
            const QString centred = side + AText + side;
            // Example: for AWidth 10 and a text 5 wide, missing is 5 and each side gets 2 blanks,
            // so one more blank goes at the front, giving 3 before and 2 after.
            return TBill::Width(centred) < AWidth ? u' ' + centred : centred;
        }
    }
    return AText;
}

}  // namespace

TLineBlock& TLineBlocks::AddBlock(const QString& AText, int AWidth, TAlignment AAlign) {
    TLineBlock block;
    block.Text = AText;
    // A block of width -1 never cuts and only fixes its own text's width.
    block.Width = AWidth == -1 ? TBill::Width(AText) : AWidth;
    // Only the rest-of-line block is allowed to cut when it is drawn.
    block.AllowCutBigText = AWidth == 0;
    block.Align = AAlign;
    FBlocks.push_back(block);
    return FBlocks.back();
}

void TLineBlocks::SetBlockText(int AIndex, const QString& AText) {
    if (AIndex >= 0 && AIndex < static_cast<int>(FBlocks.size())) FBlocks[AIndex].Text = AText;
}

QString TLineBlocks::GetLineText(int APaperWidth) {
    int fixed = 0;
    // A block still at 0 is left out of the sum; it is the one being sized.
    for (const TLineBlock& block : FBlocks)
        if (block.Width > 0) fixed += block.Width;
    // Only the first block of width 0 is sized. Once it has been laid out its width is no longer
    // 0, so later lines keep that width.
    const auto rest = std::find_if(FBlocks.begin(), FBlocks.end(),
                                   [](const TLineBlock& ABlock) { return ABlock.Width == 0; });
    if (rest != FBlocks.end()) {
        rest->Width = APaperWidth - fixed;
        if (TBill::Width(rest->Text) > rest->Width)
            rest->Text = Fill(Cut(rest->Text, rest->Width), rest->Width, TAlignment::taLeftJustify);
    }
    QString line;
    for (const TLineBlock& block : FBlocks) {
        QString text = block.Text;
        if (block.AllowCutBigText && TBill::Width(text) > block.Width) text = Cut(text, block.Width);
        // A fixed block narrower than its text is not cut, so the line then runs past the paper
        // width.
        line += Fill(text, block.Width, block.Align);
    }
    return line;
}

void TBill::AddRight(const QString& S) {
    FLines << Fill(S, PaperWidth, TAlignment::taRightJustify);
}

void TBill::AddCenter(const QString& S) {
    // Padding goes only on the left, and none when S is as wide as the paper.
    FLines << QString(std::max(0, (PaperWidth - Width(S)) / 2), u' ') + S;
}

void TBill::AddSpaceLines(int N) {
    for (int i = 0; i < N; ++i) AddSpaceLine();
}

QString TBill::Text() const {
    QString text;
    for (const QString& line : FLines) text += line + QStringLiteral("\r\n");
    return text;
}

int TBill::Width(const QString& S) {
    // The byte length in the ANSI code page is the column count, since a double-byte character is
    // two columns wide.
    return Ansi::ByteLength(S);
}

QString TBill::CutToWidth(const QString& S, int AWidth) {
    // Only cuts when needed, so a text that fits keeps every character, even ones Cut would drop.
    return Width(S) <= AWidth ? S : Cut(S, AWidth);
}
