#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Publisher signature of downloaded installers.
//
// An installer is trusted only when it ends in an Ed25519 signature over every
// byte before it, followed by a short fixed trailer:
//
//     [installer bytes][64-byte Ed25519 signature]["VESKSIG1"]
//
// The signature must verify against one of the publisher public keys of the
// installation (base64, 32 raw bytes each). Without a usable key nothing is
// trusted, so a build that was never given a key refuses every installer.
namespace vesk::installer_signature {

inline constexpr char kTrailer[] = "VESKSIG1";
inline constexpr int kTrailerSize = 8;
inline constexpr int kSignatureSize = 64;   // crypto_sign_BYTES
inline constexpr int kPublicKeySize = 32;   // crypto_sign_PUBLICKEYBYTES
inline constexpr int kSecretKeySize = 64;   // crypto_sign_SECRETKEYBYTES

enum class Verdict {
    Valid,          // signed by one of the trusted keys
    Unsigned,       // no signature trailer
    Invalid,        // a trailer, but the signature does not verify with any trusted key
    NoTrustedKey,   // no usable public key configured
    Unreadable,     // the file cannot be read, or the crypto library failed to start
};

// Checks the file at `path` against the base64 public keys given. Keys that
// are not valid base64 of the right length are skipped.
Verdict verifyFile(const QString &path, const QStringList &base64PublicKeys);

// Publisher side (signing tool and tests): a fresh key pair as raw bytes.
bool generateKeyPair(QByteArray *publicKey, QByteArray *secretKey);

// Publisher side: `payload` followed by its signature and the trailer. Returns
// an empty array when the secret key has the wrong size.
QByteArray signPayload(const QByteArray &payload, const QByteArray &secretKey);

} // namespace vesk::installer_signature
