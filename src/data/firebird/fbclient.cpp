/*
 * Reaches the Firebird client through one cached master interface and its dispatcher, and turns a
 * failed status into TFbError: readable text plus a kind found by scanning the status vector's
 * error codes.
 */
#include "data/firebird/fbclient.h"

#include <ibase.h>

#include "core/ansi.h"

namespace FbClient {

Firebird::IMaster* Master() {
    // Fetched on first use only; the static makes every later call return the same pointer.
    static Firebird::IMaster* master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* Util() {
    return Master()->getUtilInterface();
}

Firebird::IProvider* Provider() {
    // Cached like the master, so every attach and create goes through one dispatcher.
    static Firebird::IProvider* provider = Master()->getDispatcher();
    return provider;
}

QString StatusText(Firebird::IStatus* AStatus) {
    char buffer[2048];
    // The returned length bounds the text taken from the buffer.
    const unsigned length = Util()->formatStatus(buffer, sizeof buffer, AStatus);
    // Firebird's messages are ASCII apart from quoted object names and values, which come in the
    // connection's code page, the shop's.
    return Ansi::Decode(QByteArray(buffer, qsizetype(length))).trimmed();
}

TFbErrorKind ErrorKind(Firebird::IStatus* AStatus) {
    const ISC_STATUS* vector = AStatus->getErrors();
    // The vector is a run of tag and value entries ending at isc_arg_end; the first recognised gds
    // code decides the kind, so an earlier code wins over a later one.
    for (int i = 0; vector[i] != isc_arg_end;) {
        const ISC_STATUS tag = vector[i];
        if (tag == isc_arg_gds) {
            switch (vector[i + 1]) {
                case isc_unique_key_violation:
                case isc_no_dup:
                    return TFbErrorKind::DuplicateKey;
                case isc_string_truncation:
                    return TFbErrorKind::TextTooLong;
                case isc_update_conflict:
                case isc_deadlock:
                case isc_lock_conflict:
                    return TFbErrorKind::ChangedElsewhere;
                case isc_network_error:
                case isc_net_read_err:
                case isc_net_write_err:
                case isc_conn_lost:
                case isc_lost_db_connection:
                case isc_att_shutdown:
                    return TFbErrorKind::ConnectionLost;
                case isc_shutdown:
                    return TFbErrorKind::ShutDown;
                default:
                    break;
            }
        }
        i += tag == isc_arg_cstring ? 3 : 2;  // a counted string has its length and its address
    }
    // No code in the whole vector matched a known kind.
    return TFbErrorKind::Other;
}

}  // namespace FbClient

TFbError::TFbError(const QString& AMessage, TFbErrorKind AKind)
    : std::runtime_error(AMessage.toStdString()), FMessage(AMessage), FKind(AKind) {}

TFbError::TFbError(Firebird::IStatus* AStatus)
    : TFbError(FbClient::StatusText(AStatus), FbClient::ErrorKind(AStatus)) {}
