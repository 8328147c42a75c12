#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "core/typednumber.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class TDataSet;

// Boxes of a form bound to the columns of a dataset's current row: Load shows the row, Store checks
// every box and writes them back. A refused entry is named in a message and writes nothing.
class TFieldBindings {
public:
    using TNumberReader = std::function<TTypedNumber(const QString& AText, const QString& ABoxName)>;

    // Texts are refused when the code page cannot hold them or the column is too short. Single-line texts
    // are written without surrounding blanks. ALabel names the box in messages.
    void BindText(QLineEdit* AEdit, const QString& AField, const QString& ALabel);
    void BindText(QComboBox* ABox, const QString& AField, const QString& ALabel);
    void BindText(QPlainTextEdit* AEdit, const QString& AField, const QString& ALabel);
    // A number box (line edit or drop-down) read by AReader, shown with ADisplayFormat ("%.2f").
    void BindNumber(QWidget* AControl, const QString& AField, const QString& ALabel, TNumberReader AReader,
                    const QString& ADisplayFormat);
    // A check box stored as 1 or 0; only 1 reads as checked.
    void BindFlag(QCheckBox* ABox, const QString& AField);

    void Load(const TDataSet& ADataSet) const;
    // False after telling AOwner's user why an entry was refused; the refused box has the focus.
    bool Store(TDataSet& ADataSet, QWidget* AOwner) const;

private:
    enum class TKind { Text, Number, Flag };
    struct TBinding {
        QWidget* Control;
        QString Field;
        QString Label;
        TKind Kind;
        TNumberReader Reader;
        QString DisplayFormat;
    };

    static QString EnteredText(const TBinding& ABinding);
    static void Show(const TBinding& ABinding, const QString& AText);

    QList<TBinding> FBindings;
};
