/*
 * Drives the Firebird service manager. The constructor builds the attach parameters with the
 * client's builder and attaches, and the handle it gets is held until the destructor detaches it.
 * Each action encodes its parameters with TServiceRequest, hands them to Start, and then polls
 * with ReadOutput until the server reports that nothing more is coming. Backup polls for raw
 * output and streams each chunk to the caller. The other actions go through Run, which reads
 * progress lines only to wait for the end, so that a failure of the action is thrown from there.
 */
#include "data/firebird/fbservice.h"

#include <QtEndian>

#include "data/firebird/fbclient.h"

using namespace Qt::StringLiterals;

namespace {

// The largest answer one query gives; the server fills it as far as its output allows.
constexpr int AnswerSize = 65000;

// The parameters of an action, as the service manager reads them: the action, then each parameter as its
// tag and value (texts with a two-byte length, numbers in four bytes, modes in one).
class TServiceRequest {
public:
    // The action code is the first byte; parameters then follow in the order the calls are
    // chained.
    explicit TServiceRequest(unsigned char AAction) { FBytes += char(AAction); }
    TServiceRequest& Text(unsigned char ATag, const QString& AValue) {
        // The length prefix counts encoded bytes, not characters: a 9-byte path is sent as the
        // tag, 0x09 0x00, then the 9 bytes.
        const QByteArray value = AValue.toLocal8Bit();
        FBytes += char(ATag);
        AppendLittleEndian(quint16(value.size()));
        FBytes += value;
        return *this;
    }
    // For example, Number(tag, 0) appends the tag and then 00 00 00 00.
    TServiceRequest& Number(unsigned char ATag, quint32 AValue) {
        FBytes += char(ATag);
        AppendLittleEndian(AValue);
        return *this;
    }
    TServiceRequest& Mode(unsigned char ATag, unsigned char AValue) {
        FBytes += char(ATag);
        FBytes += char(AValue);
        return *this;
    }
    QByteArray Bytes() const { return FBytes; }

private:
    // Bytes go through a local array so that their order is little-endian whatever the host's
    // order is.
    template <typename T>
    void AppendLittleEndian(T AValue) {
        char bytes[sizeof(T)];
        qToLittleEndian(AValue, bytes);
        FBytes.append(bytes, sizeof(T));
    }
    QByteArray FBytes;
};

// The buffer belongs to the builder, so it is copied into the QByteArray before dispose.
QByteArray AttachParameters(const QString& AUserName, const QString& APassword) {
    return FbCall([&](Firebird::ThrowStatusWrapper* st) {
        Firebird::IXpbBuilder* spb =
            FbClient::Util()->getXpbBuilder(st, Firebird::IXpbBuilder::SPB_ATTACH, nullptr, 0);
        spb->insertString(st, isc_spb_user_name, AUserName.toUtf8().constData());
        spb->insertString(st, isc_spb_password, APassword.toUtf8().constData());
        QByteArray bytes(reinterpret_cast<const char*>(spb->getBuffer(st)), spb->getBufferLength(st));
        spb->dispose();
        return bytes;
    });
}

}  // namespace

TFbService::TFbService(const QString& AServer, const QString& AUserName, const QString& APassword) {
    // An empty AServer gives plain "service_mgr"; "srv" gives "srv:service_mgr".
    const QByteArray name =
        (AServer.isEmpty() ? u"service_mgr"_s : AServer + u":service_mgr"_s).toLocal8Bit();
    const QByteArray spb = AttachParameters(AUserName, APassword);
    FService = FbCall([&](Firebird::ThrowStatusWrapper* st) {
        return FbClient::Provider()->attachServiceManager(st, name.constData(), unsigned(spb.size()),
                                                          reinterpret_cast<const unsigned char*>(spb.data()));
    });
}

TFbService::~TFbService() {
    // A failed detach is caught, so the destructor never lets TFbError escape.
    try {
        FbCall([&](Firebird::ThrowStatusWrapper* st) { FService->detach(st); });
    } catch (const TFbError&) {
        FService->release();  // the server is gone; only the handle is left to free
    }
}

// This only launches the action; its output and its outcome come through ReadOutput afterwards.
void TFbService::Start(const QByteArray& ARequest) {
    FbCall([&](Firebird::ThrowStatusWrapper* st) {
        FService->start(st, unsigned(ARequest.size()),
                        reinterpret_cast<const unsigned char*>(ARequest.data()));
    });
}

void TFbService::Run(const QByteArray& ARequest) {
    Start(ARequest);
    // The callback always returns true, so every line is read and dropped until the action ends.
    ReadOutput(isc_info_svc_line, [](const QByteArray&) { return true; });
}

void TFbService::ReadOutput(unsigned char AItem, const std::function<bool(const QByteArray&)>& AOutput) {
    // One buffer is reused for every query of the loop.
    QByteArray answer(AnswerSize, Qt::Uninitialized);
    const unsigned char item = AItem;
    for (;;) {
        FbCall([&](Firebird::ThrowStatusWrapper* st) {
            // Each query asks for a single item and sends no items of its own.
            FService->query(st, 0, nullptr, 1, &item, unsigned(answer.size()),
                            reinterpret_cast<unsigned char*>(answer.data()));
        });
        // The item, a two-byte length and that much output, then whether more is to come.
        if (uchar(answer[0]) != item) throw TFbError(u"The service manager gave an answer not asked for"_s);
        // The length follows the item byte. For example, answer [item, 0x10, 0x00, 16 bytes, next]
        // gives length 16 and next at index 19.
        const int length = qFromLittleEndian<quint16>(answer.constData() + 1);
        // Three header bytes and the byte after the output must fit. With 65000 bytes the length
        // is at most 64996, and next sits at index 64999, the last one.
        if (length > answer.size() - 4) throw TFbError(u"The service manager's answer is cut short"_s);
        const unsigned char next = uchar(answer[3 + length]);
        // A false from AOutput ends the reading at once.
        if (length > 0 && !AOutput(answer.mid(3, length))) return;
        // An empty answer ends the loop unless the server says the data is not ready or was
        // truncated; then another query is sent.
        if (length == 0 && next != isc_info_data_not_ready && next != isc_info_truncated) return;
    }
}

void TFbService::Backup(const QString& ADatabase, const std::function<bool(const QByteArray&)>& AWrite) {
    Start(TServiceRequest(isc_action_svc_backup)
              .Text(isc_spb_dbname, ADatabase)
              .Text(isc_spb_bkp_file, u"stdout"_s)  // the backup comes back as the service's output
              .Bytes());
    // isc_info_svc_to_eof asks for raw output rather than lines, so the chunks are the backup's
    // bytes.
    ReadOutput(isc_info_svc_to_eof, AWrite);
}

void TFbService::Restore(const QString& ABackupFile, const QString& ADatabase) {
    // isc_spb_res_create asks the restore to create ADatabase; the options travel as a four-byte
    // number.
    Run(TServiceRequest(isc_action_svc_restore)
            .Text(isc_spb_bkp_file, ABackupFile)
            .Text(isc_spb_dbname, ADatabase)
            .Number(isc_spb_options, isc_spb_res_create)
            .Bytes());
}

void TFbService::ShutDown(const QString& ADatabase) {
    // The shutdown mode travels in one byte and the forced timeout in four.
    Run(TServiceRequest(isc_action_svc_properties)
            .Text(isc_spb_dbname, ADatabase)
            .Mode(isc_spb_prp_shutdown_mode, isc_spb_prp_sm_full)
            .Number(isc_spb_prp_force_shutdown, 0)  // seconds given to the attachments to leave
            .Bytes());
}

void TFbService::BringOnline(const QString& ADatabase) {
    // Setting the online mode to normal reverses ShutDown; Run waits until the server has
    // finished.
    Run(TServiceRequest(isc_action_svc_properties)
            .Text(isc_spb_dbname, ADatabase)
            .Mode(isc_spb_prp_online_mode, isc_spb_prp_sm_normal)
            .Bytes());
}
