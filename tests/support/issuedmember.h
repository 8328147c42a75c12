#pragma once

#include <QString>

#include "members/member.h"

class TAnyDB;

// A member card for tests that look members up or move money on cards.
struct TIssuedMember {
    int MemberID = 1;
    QString CardNo = QStringLiteral("000001");
    QString CardCode = {};  // none: a card with a printed number only
    QString MemberName = QStringLiteral("张三");
    QString MemberLevelName = QStringLiteral("普通会员");
    double Balance = 0;
    int Point = 0;
};

// Writes the card's t_Member row (not lost, no time limit, empty password) and commits; returns the record
// as written.
TMember IssueMember(TAnyDB& ADB, const TIssuedMember& ACard);
