#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// pdftotext guesses the spacing of a line from where its glyphs stand, so only the words and their
// order are exact: texts are compared with every run of blanks made one blank.
inline QString WithSingleBlanks(QString AText) {
    return AText.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
}

inline QString PdfText(const QString& APdfFile) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), APdfFile, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return WithSingleBlanks(QString::fromUtf8(pdftotext.readAllStandardOutput()));
}
