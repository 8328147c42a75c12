#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "data/dataset/field.h"  // TAlignment

// A receipt is laid out in columns of the shop's code page: an ASCII character takes one column, a
// Chinese character or a full-width sign two, as on a receipt printer.

// One column of a receipt line.
struct TLineBlock {
    bool AllowCutBigText = false;
    QString Text;
    int Width = 0;  // 0: the rest of the line, until the line is first laid out
    TAlignment Align = TAlignment::taLeftJustify;
};

// The columns of one line, left to right. One object serves a header line and the rows below it:
// laying out the first line fixes the rest-of-line width for the others.
class TLineBlocks {
public:
    // AWidth -1 takes the text's own width; 0 takes the rest of the line and lets a longer text be cut.
    TLineBlock& AddBlock(const QString& AText, int AWidth, TAlignment AAlign);
    void SetBlockText(int AIndex, const QString& AText);
    QString GetLineText(int APaperWidth);

private:
    std::vector<TLineBlock> FBlocks;
};

// The lines of a receipt, PaperWidth columns wide.
class TBill {
public:
    int PaperWidth = 0;

    void Clear() { FLines.clear(); }
    void AddLeft(const QString& S) { FLines << S; }
    void AddLine(const QString& ALine) { FLines << ALine; }
    void AddRight(const QString& S);
    void AddCenter(const QString& S);
    void AddBlocks(TLineBlocks& ALineBlocks) { FLines << ALineBlocks.GetLineText(PaperWidth); }
    void AddSpaceLine() { FLines << QString(); }
    void AddSpaceLines(int N);
    void AddSpliteLine(QChar AChar) { FLines << QString(PaperWidth, AChar); }

    const QStringList& Lines() const { return FLines; }
    // Every line followed by a carriage return and a line feed, as stored with the order.
    QString Text() const;

    // The columns S takes.
    static int Width(const QString& S);
    // S when it fits in AWidth columns, else cut as a block cuts a text too wide for it.
    static QString CutToWidth(const QString& S, int AWidth);

private:
    QStringList FLines;
};
