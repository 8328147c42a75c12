#pragma once

#include <QString>

class TAnyDB;
class TDataSet;

// The member queries of the look-up windows: by card (number or code), by keyword over several columns, or
// by ID. Each reopens AQuery with the session; false when the database refused (the query is then closed).
class TMemberLookup {
public:
    // Search texts are cut to the lengths of their columns in code-page bytes.
    static bool OpenByCard(TAnyDB& ADB, TDataSet& AQuery, const QString& ACardCode);
    // By keyword: the members holding the key in any searched column, ordered by card number.
    static bool OpenByKeyword(TAnyDB& ADB, TDataSet& AQuery, const QString& AKey);
    // The same, with the database comparing the key with every member.
    static bool OpenBySearchingEveryMember(TAnyDB& ADB, TDataSet& AQuery, const QString& AKey);
    // Reads every member on a connection of its own in the background, so that the first keyword search
    // need not; until they are read, a search has the database compare every member.
    static void PrepareKeywordSearch(TAnyDB& ADB);
    static bool OpenByMemberID(TAnyDB& ADB, TDataSet& AQuery, int AMemberID);

    // Sets the keyword search's text and parameters on the session: every searched column "like" the key
    // anywhere in it. "%", "_" and "\" in the key stand for themselves.
    static void InitQueryMemberByKey(TAnyDB& ADB, const QString& AKey);
    // The connection compares code-page bytes, so "黄" also matches the second byte of one character
    // followed by the first byte of the next: keeps only the rows where a searched column holds the key.
    static void KeepRowsHolding(TDataSet& AQuery, const QString& AKey);
};
