/*
 * Reads and writes appointments for TAppointmentBook. Loads fetch the bookings first and then
 * their services in batches of keys. Save checks the booking in memory, checks that its services
 * still exist, and looks for a technician free for the block. It then locks that technician's row,
 * checks for overlaps again and writes the booking and its services in one transaction, retrying
 * while the lock is busy. State changes go through Run, whose updates match the old state, so a
 * change made meanwhile by another till leaves no row changed and is reported. Each step works
 * through the shared FDB session.
 */
#include "appointments/appointmentbook.h"

#include <algorithm>

#include "appointments/workschedule.h"
#include "core/clock.h"
#include "core/format.h"
#include "data/anydb.h"

using namespace Qt::StringLiterals;

namespace {

// The states 0, 1 and 2 (booked, arrived, done), pasted into SQL as "State in ..."; these are the
// same states for which HoldsTime is true.
const QString HoldingStates = u"(0, 1, 2)"_s;
// Given when a guarded update changes no row, or when the booking to reload is no longer there.
const QString ChangedElsewhere = u"这条预约刚被另一台电脑修改过，请刷新后再试。"_s;
// The pause between tries for a busy lock. There are LockAttempts tries with 199 pauses between
// them, so about 1 s of sleep before the cashier is told to try again.
constexpr int LockRetryMs = 5;

// Turns a TDateTime into a QDateTime, so that it can be bound as a parameter or compared.
QDateTime Moment(TDateTime AValue) {
    return DateTimeToQDateTime(AValue);
}

QDate DateOfMoment(TDateTime AValue) {
    return Moment(AValue).date();
}

// Turns a FreeTime misfit into the cashier's message for the minutes AStart–AEnd; None gives empty
// text.
QString MisfitText(TMisfit AMisfit, const QString& AWaiterName, int AStart, int AEnd) {
    switch (AMisfit) {
        case TMisfit::OutsideOpeningHours:
            return Format(u"%s–%s不在本店的营业时间内。"_s,
                          {FreeTime::MinuteText(AStart), FreeTime::MinuteText(AEnd)});
        case TMisfit::OutsideTechnicianHours:
            return Format(u"技师“%s”在%s–%s不上班（休息日、休息时间或下班后）。"_s,
                          {AWaiterName, FreeTime::MinuteText(AStart), FreeTime::MinuteText(AEnd)});
        case TMisfit::Overlap:
            return Format(u"技师“%s”在%s–%s已有预约。"_s,
                          {AWaiterName, FreeTime::MinuteText(AStart), FreeTime::MinuteText(AEnd)});
        case TMisfit::None:
            break;
    }
    return {};
}

QString StateRefusal(TBookingState AFrom, TBookingState ATo) {
    return Format(u"这条预约%s，不能再改为%s。"_s, {BookingStateText(AFrom), BookingStateText(ATo)});
}

// The day as a half-open range: from midnight of ADate up to, but not including, midnight of the
// next day.
void AddDayParams(TAnyDB& ADB, const QDate& ADate) {
    ADB.AddInParam(u"DayStart"_s, QDateTime(ADate, QTime(0, 0)));
    ADB.AddInParam(u"DayEnd"_s, QDateTime(ADate.addDays(1), QTime(0, 0)));
}

}  // namespace

// The SQL orders the day by StartTime, and the stable sort by technician keeps that order within
// each technician. The sort also runs when the load failed, on whatever the list holds.
bool TAppointmentBook::LoadDay(const QDate& ADate, QList<TBooking>& ABookings) {
    const bool loaded = LoadBetween(QDateTimeToDateTime(QDateTime(ADate, QTime(0, 0))),
                                    QDateTimeToDateTime(QDateTime(ADate.addDays(1), QTime(0, 0))), ABookings);
    std::stable_sort(ABookings.begin(), ABookings.end(),
                     [](const TBooking& A, const TBooking& B) { return A.WaiterName < B.WaiterName; });
    return loaded;
}

// Clears ABookings first. A failed read of the services leaves the bookings loaded but without
// their services, so callers go by the return value.
bool TAppointmentBook::LoadBetween(TDateTime AFrom, TDateTime ATo, QList<TBooking>& ABookings) {
    ABookings.clear();
    FDB.ClearParamsAndSqlText();
    FDB.AddInParam(u"PeriodFrom"_s, Moment(AFrom));
    FDB.AddInParam(u"PeriodTo"_s, Moment(ATo));
    const auto rows = FDB.DoSelect_DataSet(
        u"select * from t_Booking where StartTime >= :PeriodFrom and StartTime < :PeriodTo order by StartTime"_s);
    // An inactive dataset means the select failed.
    if (!rows->Active()) return false;
    for (rows->First(); !rows->Eof(); rows->Next()) ABookings.emplaceBack().ReadFromDataset(*rows);
    return LoadServices(ABookings);
}

// Reads into a one-element list so that LoadServices can be reused. ABooking is assigned only when
// both reads succeed, so on failure the caller's booking is left as it was.
bool TAppointmentBook::LoadBooking(int ABookingID, TBooking& ABooking) {
    const auto row = FDB.DoSelect_FirstRow(u"select * from t_Booking where BookingID = :BookingID"_s,
                                           u"BookingID"_s, ABookingID);
    // A missing row gives false with no error set; Move and ChangeState turn that into
    // ChangedElsewhere.
    if (!row->Active() || row->IsEmpty()) return false;
    QList<TBooking> bookings{TBooking()};
    bookings[0].ReadFromDataset(*row);
    if (!LoadServices(bookings)) return false;
    ABooking = bookings[0];
    return true;
}

bool TAppointmentBook::LoadByMember(int AMemberID, QList<TBooking>& ABookings) {
    ABookings.clear();
    const auto rows =
        FDB.DoSelect_DataSet(u"select * from t_Booking where MemberID = :MemberID order by StartTime desc"_s,
                             u"MemberID"_s, AMemberID);
    if (!rows->Active()) return false;
    for (rows->First(); !rows->Eof(); rows->Next()) ABookings.emplaceBack().ReadFromDataset(*rows);
    return LoadServices(ABookings);
}

// The services of ABookings by their keys, a few hundred a statement: a join or "in (select ...)" over the
// day's bookings lets the engine read the whole table of services.
bool TAppointmentBook::LoadServices(QList<TBooking>& ABookings) {
    // Maps each key to its booking, so that service rows can be attached in place; the list is not
    // resized while these pointers are used.
    QHash<int, TBooking*> byID;
    for (TBooking& booking : ABookings) byID.insert(booking.BookingID, &booking);
    const QList<int> ids = byID.keys();
    // For example, 1,200 bookings give three statements with 500, 500 and 200 keys. An empty list
    // runs no statement and returns true.
    for (qsizetype first = 0; first < ids.size(); first += ServiceKeysPerSelect) {
        QStringList keys;
        // The keys are integers formatted as text, so the list pasted into the SQL holds only
        // digits and commas.
        for (int id : ids.mid(first, ServiceKeysPerSelect)) keys << QString::number(id);
        if (!LoadServicesOf(byID, keys.join(u','))) return false;
    }
    return true;
}

// Ordered by Seq, so each booking's Services come in the order they are done. Rows whose BookingID
// is not in AByID are skipped.
bool TAppointmentBook::LoadServicesOf(const QHash<int, TBooking*>& AByID, const QString& AKeys) {
    const auto rows = FDB.DoSelect_DataSet(u"select * from t_Booking_Service where BookingID in ("_s + AKeys +
                                           u") order by BookingID, Seq"_s);
    if (!rows->Active()) return false;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        TBookedService service;
        service.ReadFromDataset(*rows);
        if (TBooking* booking = AByID.value(service.BookingID)) booking->Services << service;
    }
    return true;
}

// Only bookings that start on ADate and are in a holding state count. Leaving out AExceptBookingID
// keeps a stored booking from colliding with its own old slot; the default 0 leaves out nothing
// when a new booking is saved.
QHash<QString, QList<TMinuteSpan>> TAppointmentBook::HeldOn(const QDate& ADate, int AExceptBookingID) {
    FDB.ClearParamsAndSqlText();
    AddDayParams(FDB, ADate);
    FDB.AddInParam(u"Except"_s, AExceptBookingID);
    const auto rows = FDB.DoSelect_DataSet(
        u"select WaiterName, StartTime, HeldUntil from t_Booking where StartTime >= :DayStart and "
        "StartTime < :DayEnd and State in "_s +
        HoldingStates + u" and BookingID <> :Except"_s);
    QHash<QString, QList<TMinuteSpan>> held;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TDateTime until = rows->FieldByName(u"HeldUntil"_s)->AsDateTime();
        // Time held past midnight still blocks the rest of this day.
        const int to = DateOfMoment(until) > ADate ? 24 * 60 : MinuteOfDay(until);
        // Each span runs from the start minute to the end minute. For example, 22:30 held until
        // 00:15 the next day gives {1350, 1440}.
        held[rows->FieldByName(u"WaiterName"_s)->AsString()]
            << TMinuteSpan{MinuteOfDay(rows->FieldByName(u"StartTime"_s)->AsDateTime()), to};
    }
    return held;
}

// In-memory checks only, in a fixed order; the first one that fails is returned.
QString TAppointmentBook::Refusal(const TBooking& ABooking, TDateTime ANow) const {
    if (ABooking.Services.isEmpty()) return u"请至少选一项服务。"_s;
    for (const TBookedService& service : ABooking.Services) {
        if (service.ServiceMinutes <= 0)
            return Format(u"服务项目“%s”的时长必须大于0。"_s, {service.ServiceName});
    }
    if (ABooking.MemberID <= 0 && ABooking.CustomerName.trimmed().isEmpty())
        return u"请填写客人姓名，或选择会员。"_s;
    // With AnyWaiter the name may be empty, because Save picks the technician.
    if (!ABooking.AnyWaiter && ABooking.WaiterName.isEmpty()) return u"请选择技师。"_s;
    if (const QString text = ABooking.TextRefusal(); !text.isEmpty()) return text;
    // A booking made in the minute it starts is not in the past.
    if (Moment(ABooking.StartTime) < Moment(ANow).addSecs(-59)) return u"预约时间已经过去，请另选时间。"_s;
    return {};
}

// Each booked service must still exist in t_Service. A count of 0 with no error means the service
// was deleted; with an error set, the read itself failed.
QString TAppointmentBook::MissingService(const TBooking& ABooking) {
    for (const TBookedService& service : ABooking.Services) {
        if (FDB.DoSelect_ScalarInt(u"select count(*) from t_Service where ServiceName = :ServiceName"_s,
                                   u"ServiceName"_s, service.ServiceName) == 0)
            return FDB.LastError().isEmpty()
                       ? Format(u"服务项目“%s”已被删除，请重新选择。"_s, {service.ServiceName})
                       : ExplainedError();
    }
    return {};
}

// PlaceAt comes first, so that EndTime and HeldUntil follow the current services and start before
// anything is checked or stored.
QString TAppointmentBook::Save(TBooking& ABooking, const QStringList& AWaiters, TDateTime ANow) {
    ABooking.PlaceAt(ABooking.StartTime);
    if (QString refusal = Refusal(ABooking, ANow); !refusal.isEmpty()) return refusal;
    if (QString missing = MissingService(ABooking); !missing.isEmpty()) return missing;
    const QDate date = DateOfMoment(ABooking.StartTime);
    TWorkSchedule schedule;
    if (!schedule.LoadFromDB(FDB, date, date)) return ExplainedError();
    // Held time is read before the lock is taken; StoreUnderLock checks it again under the lock.
    const QHash<QString, QList<TMinuteSpan>> held = HeldOn(date, ABooking.BookingID);
    const int start = MinuteOfDay(ABooking.StartTime);
    // Used only in messages; the fit itself is judged from ServiceMinutes and BufferMinutes.
    const int end = start + ABooking.ServiceMinutes();
    const QStringList candidates = ABooking.AnyWaiter ? AWaiters : QStringList{ABooking.WaiterName};
    for (const QString& waiter : candidates) {
        // FreeTime::Check judges the service block plus the buffer against the technician's day,
        // built from the schedule and the time already held.
        const TMisfit misfit = FreeTime::Check(schedule.DayOf(waiter, date, held.value(waiter)), start,
                                               ABooking.ServiceMinutes(), ABooking.BufferMinutes());
        if (misfit != TMisfit::None) {
            if (ABooking.AnyWaiter) continue;
            return MisfitText(misfit, waiter, start, end);
        }
        // The caller's choice, which may be empty with AnyWaiter. It is put back when storing
        // fails, so that ABooking does not carry a technician it was not stored with.
        const QString chosen = ABooking.WaiterName;
        ABooking.WaiterName = waiter;
        TStoreResult result = StoreUnderLock(ABooking);
        // Only Busy is retried. With LockAttempts 200 there is one first try and 199 retries, each
        // after a pause of LockRetryMs.
        for (int attempt = 1; result == TStoreResult::Busy && attempt < LockAttempts; ++attempt) {
            TClock::SleepProcessingMessages(LockRetryMs);
            result = StoreUnderLock(ABooking);
        }
        if (result == TStoreResult::Stored) return {};
        ABooking.WaiterName = chosen;
        // With AnyWaiter, a slot just taken or a technician just deleted moves on to the next
        // candidate; Busy, StateChanged and Failed end the save.
        if (ABooking.AnyWaiter && (result == TStoreResult::Taken || result == TStoreResult::WaiterGone))
            continue;
        switch (result) {
            case TStoreResult::Busy:
                return u"另一台电脑正在为这位技师预约，请稍后再试。"_s;
            case TStoreResult::Taken:
                return Format(u"技师“%s”的这段时间刚被另一台电脑预约了，请另选时间。"_s, {waiter});
            case TStoreResult::WaiterGone:
                return Format(u"技师“%s”已被删除。"_s, {waiter});
            case TStoreResult::StateChanged:
                return ChangedElsewhere;
            default:
                return ExplainedError();
        }
    }
    // Reached only when no candidate was stored. An empty list means there are no technicians at
    // all; otherwise none was free.
    return candidates.isEmpty()
               ? u"一位技师也没有，请先在<技师>中增加技师。"_s
               : Format(u"%s–%s没有空闲的技师。"_s, {FreeTime::MinuteText(start), FreeTime::MinuteText(end)});
}

// One transaction. The fail lambda rolls back and restores BookingID, because WriteBooking sets a
// new key before the services are written. After a rollback, a retry must then insert again rather
// than update a key that was never committed.
TAppointmentBook::TStoreResult TAppointmentBook::StoreUnderLock(TBooking& ABooking) {
    const int storedID = ABooking.BookingID;
    const auto fail = [&](TStoreResult AResult) {
        FDB.RollbackTrans();
        ABooking.BookingID = storedID;
        return AResult;
    };
    bool gone = false;
    if (!LockWaiter(ABooking.WaiterName, gone)) {
        if (gone) return fail(TStoreResult::WaiterGone);
        // A lock held by another till shows as the ChangedElsewhere error kind and becomes Busy,
        // which Save retries.
        return fail(FDB.LastErrorKind() == TFbErrorKind::ChangedElsewhere ? TStoreResult::Busy
                                                                          : TStoreResult::Failed);
    }
    // Checked again under the lock, because another till may have committed a booking after Save
    // read the held time.
    if (Overlaps(ABooking))
        return fail(FDB.LastError().isEmpty() ? TStoreResult::Taken : TStoreResult::Failed);
    if (!WriteBooking(ABooking)) {
        // No row changed and no error: the stored booking has left state 0 or has gone.
        if (FDB.LastError().isEmpty()) return fail(TStoreResult::StateChanged);
        // Another till booking another technician took the same new key and has not committed yet.
        return fail(FDB.LastErrorKind() == TFbErrorKind::DuplicateKey ? TStoreResult::Busy
                                                                      : TStoreResult::Failed);
    }
    // A failure while writing the services or committing rolls back the booking row as well.
    if (!WriteServices(ABooking) || !FDB.CommitTrans()) return fail(TStoreResult::Failed);
    return TStoreResult::Stored;
}

// A change of the technician's own row that changes nothing: it holds the row until the transaction ends,
// and a till that tries the same meanwhile is refused at once (the session does not wait for locks).
bool TAppointmentBook::LockWaiter(const QString& AWaiterName, bool& AGone) {
    FDB.ClearParamsAndSqlText();
    FDB.AddInParam(u"WaiterName"_s, AWaiterName);
    FDB.SetSqlText(u"update t_Waiter set Remarks = Remarks where WaiterName = :WaiterName"_s);
    // The number of rows affected. Above 0 means the technician's row exists and is now locked.
    const bool locked = FDB.ExecuteNonQuery(true) > 0;
    // No row and no error means the technician was deleted; with an error set, the lock itself
    // failed.
    AGone = !locked && FDB.LastError().isEmpty();
    return locked;
}

// True as well when the check failed: the caller tells the two apart by the error.
bool TAppointmentBook::Overlaps(const TBooking& ABooking) {
    FDB.ClearParamsAndSqlText();
    FDB.AddInParam(u"WaiterName"_s, ABooking.WaiterName);
    // Leaves out the booking itself; a new booking's ID is 0 at this point.
    FDB.AddInParam(u"BookingID"_s, ABooking.BookingID);
    FDB.AddInParam(u"StartTime"_s, Moment(ABooking.StartTime));
    FDB.AddInParam(u"HeldUntil"_s, Moment(ABooking.HeldUntil));
    // Held spans overlap when each starts before the other's held end. For example, with one
    // booking held 10:00–11:00, a new one starting at 11:00 has 11:00 > 11:00 false, so it does
    // not overlap.
    const QVariant count = FDB.DoSelect_Scalar(
        u"select count(*) from t_Booking where WaiterName = :WaiterName and BookingID <> :BookingID and "
        "State in "_s +
        HoldingStates + u" and StartTime < :HeldUntil and HeldUntil > :StartTime"_s);
    return !FDB.LastError().isEmpty() || count.toInt() > 0;
}

bool TAppointmentBook::WriteBooking(TBooking& ABooking) {
    FDB.ClearParamsAndSqlText();
    // A new booking takes the next key from DoInsert_ReturnNewNextID; a result of 0 or below
    // counts as a failed insert.
    if (ABooking.BookingID == 0) {
        FDB.AddInParams_FromEntifyInfo(ABooking, u"all -BookingID"_s);
        const int id = FDB.DoInsert_ReturnNewNextID(u"t_Booking"_s, u"BookingID"_s);
        if (id <= 0) return false;
        ABooking.BookingID = id;
        return true;
    }
    // Who booked it and when stay as they were; only a booking still booked is changed.
    FDB.AddInParams_FromEntifyInfo(ABooking, u"all -BookingID -BookedBy -BookedAt -OrderID -State"_s);
    FDB.AddWhereParam(u"BookingID"_s, ABooking.BookingID);
    // The "State = 0" condition makes the update change no row when another till has moved the
    // booking on; StoreUnderLock reads that as StateChanged.
    FDB.SetSqlText(FDB.Params().GetUpdateSqlText(u"t_Booking"_s) + FDB.Params().GetWhereSqlText() +
                   u" and State = 0"_s);
    return FDB.DoUpdate();
}

bool TAppointmentBook::WriteServices(const TBooking& ABooking) {
    FDB.ClearParamsAndSqlText();
    FDB.AddWhereParam(u"BookingID"_s, ABooking.BookingID);
    // A delete that removes nothing returns false with no error, as for a new booking, and is not
    // a failure.
    if (!FDB.DoDelete(u"t_Booking_Service"_s) && !FDB.LastError().isEmpty()) return false;
    int seq = 0;
    // The services are taken by copy, so stamping BookingID and Seq (1, 2, ...) leaves
    // ABooking.Services unchanged.
    for (TBookedService service : ABooking.Services) {
        service.BookingID = ABooking.BookingID;
        service.Seq = ++seq;
        FDB.ClearParamsAndSqlText();
        FDB.AddInParams_FromEntifyInfo(service, u"all"_s);
        if (!FDB.DoInsert(u"t_Booking_Service"_s)) return false;
    }
    return true;
}

// Reloads the stored booking to get its current state and services. It then fixes the technician
// by clearing AnyWaiter, so that Save tries only AWaiterName.
QString TAppointmentBook::Move(int ABookingID, const QString& AWaiterName, TDateTime AStart,
                               const QStringList& AWaiters, TDateTime ANow) {
    TBooking booking;
    if (!LoadBooking(ABookingID, booking))
        return FDB.LastError().isEmpty() ? ChangedElsewhere : ExplainedError();
    if (booking.BookingState() != TBookingState::Booked) return u"只有“已预约”的预约可以移动。"_s;
    booking.WaiterName = AWaiterName;
    booking.AnyWaiter = false;
    booking.StartTime = AStart;
    return Save(booking, AWaiters, ANow);
}

QString TAppointmentBook::ChangeState(int ABookingID, TBookingState ATo, TDateTime ANow) {
    TBooking booking;
    if (!LoadBooking(ABookingID, booking))
        return FDB.LastError().isEmpty() ? ChangedElsewhere : ExplainedError();
    const TBookingState from = booking.BookingState();
    // The arrival check runs first, so that its more specific message comes before the general
    // state refusal.
    if (ATo == TBookingState::Arrived) {
        if (const QString refusal = ArrivalRefusal(booking, ANow); !refusal.isEmpty()) return refusal;
    }
    // Booked can become arrived, no-show or cancelled; an arrived booking can be cancelled only
    // while it has no order.
    const bool cancellable =
        from == TBookingState::Booked || (from == TBookingState::Arrived && booking.OrderID == 0);
    const bool allowed =
        (ATo == TBookingState::Cancelled && cancellable) ||
        ((ATo == TBookingState::Arrived || ATo == TBookingState::NoShow) && from == TBookingState::Booked);
    if (!allowed) return StateRefusal(from, ATo);
    if (ATo == TBookingState::NoShow && Moment(booking.StartTime) > Moment(ANow))
        return u"预约的时间还没到，不能记为未到店。"_s;
    // Matching on the old state makes a change made by another till since the load leave no row
    // changed, which Run reports as ChangedElsewhere.
    return Run(u"update t_Booking set State = :NewState where BookingID = :BookingID and State = :OldState"_s,
               {{u"NewState"_s, int(ATo)}, {u"BookingID"_s, ABookingID}, {u"OldState"_s, int(from)}},
               ChangedElsewhere);
}

QString TAppointmentBook::ArrivalRefusal(const TBooking& ABooking, TDateTime ANow) {
    if (ABooking.BookingState() != TBookingState::Booked)
        return StateRefusal(ABooking.BookingState(), TBookingState::Arrived);
    // Compares calendar dates only, so any time on the booking's day is accepted.
    if (DateOfMoment(ABooking.StartTime) != DateOfMoment(ANow)) return u"只能为今天的预约登记到店。"_s;
    return {};
}

QString TAppointmentBook::LinkOrder(int ABookingID, int AOrderID) {
    // Only a booked or arrived booking without an order is linked; one already linked changes no
    // row and gives ChangedElsewhere.
    return Run(
        u"update t_Booking set State = 1, OrderID = :OrderID where BookingID = :BookingID and "
        "State in (0, 1) and (OrderID is null or OrderID = 0)"_s,
        {{u"OrderID"_s, AOrderID}, {u"BookingID"_s, ABookingID}}, ChangedElsewhere);
}

bool TAppointmentBook::MarkDone_ByOrderID(TAnyDB& ADB, int AOrderID) {
    ADB.ClearParamsAndSqlText();
    ADB.AddInParam(u"OrderID"_s, AOrderID);
    // Only arrived (1) becomes done (2). No commit happens here, and a row count of 0 is not an
    // error.
    ADB.SetSqlText(u"update t_Booking set State = 2 where OrderID = :OrderID and State = 1"_s);
    ADB.ExecuteNonQuery(true);
    return ADB.LastError().isEmpty();
}

QString TAppointmentBook::Run(const QString& ASql, const QHash<QString, QVariant>& AParams,
                              const QString& AWhenNone) {
    FDB.ClearParamsAndSqlText();
    for (auto param = AParams.cbegin(); param != AParams.cend(); ++param)
        FDB.AddInParam(param.key(), param.value());
    FDB.SetSqlText(ASql);
    // Commits only when a row changed. Zero rows, or a failed commit, roll back and return
    // AWhenNone when no error is set, else the explained error.
    const bool changed = FDB.ExecuteNonQuery(true) > 0;
    if (changed && FDB.CommitTrans()) return {};
    const QString refusal = FDB.LastError().isEmpty() ? AWhenNone : ExplainedError();
    FDB.RollbackTrans();
    return refusal;
}

// The database's explained error, prefixed with the line saying the booking was not saved.
QString TAppointmentBook::ExplainedError() const {
    return u"预约没有保存。\n"_s + FDB.LastErrorExplained();
}
