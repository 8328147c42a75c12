#pragma once

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>

// What shows whether a file was written to: its contents and its modification time.
inline QString FileStamp(const QString& APath) {
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unreadable");
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex()) +
           u' ' + QFileInfo(file).lastModified().toString(Qt::ISODateWithMs);
}

// Dates the file long ago, so that any later write shows in its modification time. False when it cannot.
inline bool MakeFileOld(const QString& APath) {
    QFile file(APath);
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(QDateTime(QDate(2012, 5, 3), QTime(10, 0)), QFileDevice::FileModificationTime);
}
