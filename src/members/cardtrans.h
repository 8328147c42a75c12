#pragma once

#include "model/entities.h"

class TAnyDB;
class TMember;

// Kinds of money movement, the TransType of t_Member_Trans.
enum TMemberTransType : int {
    mttRecharge = 1,    // "充值"
    mttDeduction = 2,   // "临时扣款"
    mttCheckout = 3,    // "消费": paid by card at checkout
    mttCardChange = 4,  // "换卡补卡": no money moves; TransDesc names the old and the new card
    mttPackageSale =
        11,  // "购买次卡": OutMoney when the card paid, AcceptMoney when the methods did; TransDesc names it
};

// One money movement on a card: a row of t_Member_Trans.
class TMemberTrans : public TEntity_MemberTrans {
    ENTITY_CLASS_INFO(TMemberTrans, TEntity_MemberTrans)

    // Bytes of the TransDesc column.
    static constexpr int TransDescBytes = 100;

    // A movement of AType on ACard at ANow, starting from the card's balance; no money moved yet.
    static TMemberTrans OnCard(const TMember& ACard, TMemberTransType AType, const QString& ACashierName,
                               TDateTime ANow);

    // Inserts the row under a new TransID, which the record keeps; false when no key could be had or the
    // insert failed. The caller ends the transaction.
    bool DB_Insert(TAnyDB& ADB);
};

// Kinds of point movement, stored as their ordinal in the TransType of t_Point_Trans.
enum TPointTranstype : int { pttPutMoney, pttCheckout, pttPresentPoint, pttExchangePoint };

// One point movement on a card: a row of t_Point_Trans.
class TPointTrans : public TEntity_PointTrans {
    ENTITY_CLASS_INFO(TPointTrans, TEntity_PointTrans)

    // As TMemberTrans::DB_Insert.
    bool DB_Insert(TAnyDB& ADB);
};
