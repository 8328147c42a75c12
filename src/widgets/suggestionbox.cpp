#include "widgets/suggestionbox.h"

#include <QComboBox>

void MakeSuggestionBox(QComboBox* ABox, const QStringList& AItems) {
    // Making a box editable gives it a completer; it goes after.
    ABox->setEditable(true);
    ABox->setCompleter(nullptr);
    ABox->setInsertPolicy(QComboBox::NoInsert);
    ABox->addItems(AItems);
}

QComboBox* NewSuggestionBox(const QStringList& AItems) {
    auto* box = new QComboBox;
    MakeSuggestionBox(box, AItems);
    return box;
}
