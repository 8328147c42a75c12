#include "data/firebird/fbclient.h"

namespace FbClient {

Firebird::IMaster* Master() {
    static Firebird::IMaster* master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* Util() {
    return Master()->getUtilInterface();
}

Firebird::IProvider* Provider() {
    static Firebird::IProvider* provider = Master()->getDispatcher();
    return provider;
}

QString StatusText(Firebird::IStatus* AStatus) {
    char buffer[2048];
    const unsigned length = Util()->formatStatus(buffer, sizeof buffer, AStatus);
    // Firebird's messages are ASCII apart from quoted object names and values, which come in the
    // connection's code page; Latin-1 keeps every byte visible without guessing.
    return QString::fromLatin1(buffer, qsizetype(length)).trimmed();
}

}  // namespace FbClient

TFbError::TFbError(const QString& AMessage)
    : std::runtime_error(AMessage.toStdString()), FMessage(AMessage) {}
