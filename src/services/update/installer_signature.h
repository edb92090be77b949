#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Publisher signature of downloaded installers.
//
// An installer is trusted only when it ends in the version it is published as
// and an Ed25519 signature over the installer and that version, followed by a
// short fixed trailer:
//
//     [installer bytes][version, UTF-8][1 byte: version length]
//     [64-byte Ed25519ph signature]["VESKSIG2"]
//
// The signature (Ed25519ph, libsodium's multi-part form, so that the file is
// read in pieces) covers everything before it and then the trailer text. A
// signed installer therefore cannot be offered under another version: the
// version a manifest names must equal the signed one. Signatures of the
// earlier layout, over the installer alone, are refused.
//
// The signature must verify against one of the publisher public keys of the
// installation (base64, 32 raw bytes each). Without a usable key nothing is
// trusted, so a build that was never given a key refuses every installer.
namespace vesk::installer_signature {

inline constexpr char kTrailer[] = "VESKSIG2";
inline constexpr int kTrailerSize = 8;
inline constexpr int kSignatureSize = 64;   // crypto_sign_BYTES
inline constexpr int kPublicKeySize = 32;   // crypto_sign_PUBLICKEYBYTES
inline constexpr int kSecretKeySize = 64;   // crypto_sign_SECRETKEYBYTES
inline constexpr int kMaxVersionSize = 255; // the length fits one byte

enum class Verdict {
    Valid,        // signed by one of the trusted keys for the expected version
    Unsigned,     // no signature trailer (or one of the earlier layout)
    Invalid,      // a trailer, but the signature does not verify with any trusted key
    WrongVersion, // validly signed, but for another version than the one offered
    NoTrustedKey, // no usable public key configured
    Unreadable,   // the file cannot be read, or the crypto library failed to start
};

// Checks the file at `path` against the base64 public keys given, for the
// version it is offered as. Keys that are not valid base64 of the right
// length are skipped.
Verdict verifyFile(const QString &path, const QStringList &base64PublicKeys, const QString &expectedVersion);

// A short English description of a verdict, for the error detail.
QString describe(Verdict verdict);

// Publisher side (signing tool and tests): a fresh key pair as raw bytes.
bool generateKeyPair(QByteArray *publicKey, QByteArray *secretKey);

// Publisher side: `payload` followed by the version, the signature and the
// trailer. Returns an empty array when the secret key has the wrong size or
// the version is empty or longer than kMaxVersionSize bytes.
QByteArray signPayload(const QByteArray &payload, const QString &version, const QByteArray &secretKey);

} // namespace vesk::installer_signature
