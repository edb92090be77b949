#pragma once

#include <QByteArray>
#include <QString>

// Protects the sign-in tokens for the current operating-system user before
// they go into the local cache. The secret is a random 32-byte key kept in a
// file only the owner can read, in the application-data folder; each value is
// sealed with an authenticated cipher and its own random nonce, so a stored
// token can neither be read nor altered without that file.
//
// Contract: empty text in gives empty text out; a non-empty token gives a
// non-empty protected text; a text that cannot be unprotected (tampered,
// sealed under another key, not ours at all) gives an empty token.
class TokenProtector
{
public:
    // An empty path means the default key file of this user.
    explicit TokenProtector(const QString &keyFilePath = QString());

    QString protect(const QString &plainText) const;
    QString unprotect(const QString &protectedText) const;

    QString keyFilePath() const { return m_keyFilePath; }

    // "<application-data folder>/token.key"
    static QString defaultKeyFilePath();

private:
    // Loads the key, creating the file on first use. Empty when no usable key
    // can be had (for instance a folder that cannot be written).
    QByteArray loadOrCreateKey(bool create) const;

    QString m_keyFilePath;
};
