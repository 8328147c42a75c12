#pragma once

#include <firebird/Interface.h>

#include <QString>
#include <stdexcept>

#include "data/firebird/fberrorkind.h"

// Access to the Firebird client library's master interface and the error type of the thin wrapper
// classes (TFbDatabase, TFbTransaction, TFbStatement). Errors are exceptions inside the wrapper only:
// the session catches them and turns them into 0 rows, inactive datasets and its last error text.
namespace FbClient {

Firebird::IMaster* Master();
Firebird::IUtil* Util();
Firebird::IProvider* Provider();

// Turns a failed status (as thrown by ThrowStatusWrapper) into readable text.
QString StatusText(Firebird::IStatus* AStatus);
// The kind of the failure, from the error codes of the status.
TFbErrorKind ErrorKind(Firebird::IStatus* AStatus);

}  // namespace FbClient

class TFbError : public std::runtime_error {
public:
    explicit TFbError(const QString& AMessage, TFbErrorKind AKind = TFbErrorKind::Other);
    // A failure reported by Firebird.
    explicit TFbError(Firebird::IStatus* AStatus);
    QString Message() const { return FMessage; }
    TFbErrorKind Kind() const { return FKind; }

private:
    QString FMessage;
    TFbErrorKind FKind;
};

// Runs AWork with a throwing status wrapper and rethrows Firebird's exception as TFbError.
template <typename Work>
auto FbCall(Work&& AWork) {
    Firebird::ThrowStatusWrapper status(FbClient::Master()->getStatus());
    struct Disposer {
        Firebird::ThrowStatusWrapper& S;
        ~Disposer() { S.dispose(); }
    } disposer{status};
    try {
        return AWork(&status);
    } catch (const Firebird::FbException& e) {
        throw TFbError(e.getStatus());
    }
}
