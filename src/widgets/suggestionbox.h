#pragma once

#include <QStringList>

class QComboBox;

// Makes ABox an editable drop-down that offers AItems and keeps exactly what is typed: no inline
// completion (a typed "2" must not become "20" from the list, nor "gel类" become "GEL类") and no typed
// text added to the list.
void MakeSuggestionBox(QComboBox* ABox, const QStringList& AItems = {});
QComboBox* NewSuggestionBox(const QStringList& AItems = {});
