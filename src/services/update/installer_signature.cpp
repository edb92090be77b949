#include "services/update/installer_signature.h"

#include <QFile>

#include <sodium.h>

#include <cstring>

namespace vesk::installer_signature {

static_assert(kSignatureSize == crypto_sign_BYTES, "signature size");
static_assert(kPublicKeySize == crypto_sign_PUBLICKEYBYTES, "public key size");
static_assert(kSecretKeySize == crypto_sign_SECRETKEYBYTES, "secret key size");
static_assert(sizeof(kTrailer) == kTrailerSize + 1, "trailer size");

namespace {

bool sodiumReady()
{
    // sodium_init() is safe to call repeatedly: 0 first time, 1 afterwards.
    return sodium_init() >= 0;
}

QList<QByteArray> decodeKeys(const QStringList &base64PublicKeys)
{
    QList<QByteArray> keys;
    for (const QString &text : base64PublicKeys) {
        const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (decoded && decoded.decoded.size() == kPublicKeySize)
            keys << decoded.decoded;
    }
    return keys;
}

Verdict verifyBytes(const uchar *data, qint64 size, const QList<QByteArray> &keys)
{
    const qint64 tail = kSignatureSize + kTrailerSize;
    if (size < tail || std::memcmp(data + size - kTrailerSize, kTrailer, kTrailerSize) != 0)
        return Verdict::Unsigned;
    const uchar *signature = data + size - tail;
    const unsigned long long payloadSize = static_cast<unsigned long long>(size - tail);
    for (const QByteArray &key : keys) {
        if (crypto_sign_verify_detached(signature, data, payloadSize,
                                        reinterpret_cast<const uchar *>(key.constData())) == 0)
            return Verdict::Valid;
    }
    return Verdict::Invalid;
}

} // namespace

Verdict verifyFile(const QString &path, const QStringList &base64PublicKeys)
{
    if (!sodiumReady())
        return Verdict::Unreadable;
    const QList<QByteArray> keys = decodeKeys(base64PublicKeys);
    if (keys.isEmpty())
        return Verdict::NoTrustedKey;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Verdict::Unreadable;
    const qint64 size = file.size();
    if (size <= 0)
        return Verdict::Unsigned;

    // Installers are large; map the file rather than copying it when we can.
    if (uchar *mapped = file.map(0, size)) {
        const Verdict v = verifyBytes(mapped, size, keys);
        file.unmap(mapped);
        return v;
    }
    const QByteArray all = file.readAll();
    if (all.size() != size)
        return Verdict::Unreadable;
    return verifyBytes(reinterpret_cast<const uchar *>(all.constData()), size, keys);
}

bool generateKeyPair(QByteArray *publicKey, QByteArray *secretKey)
{
    if (!sodiumReady() || !publicKey || !secretKey)
        return false;
    publicKey->resize(kPublicKeySize);
    secretKey->resize(kSecretKeySize);
    return crypto_sign_keypair(reinterpret_cast<uchar *>(publicKey->data()),
                               reinterpret_cast<uchar *>(secretKey->data())) == 0;
}

QByteArray signPayload(const QByteArray &payload, const QByteArray &secretKey)
{
    if (!sodiumReady() || secretKey.size() != kSecretKeySize)
        return {};
    QByteArray signature(kSignatureSize, '\0');
    if (crypto_sign_detached(reinterpret_cast<uchar *>(signature.data()), nullptr,
                             reinterpret_cast<const uchar *>(payload.constData()),
                             static_cast<unsigned long long>(payload.size()),
                             reinterpret_cast<const uchar *>(secretKey.constData())) != 0)
        return {};
    QByteArray out;
    out.reserve(payload.size() + kSignatureSize + kTrailerSize);
    out.append(payload).append(signature).append(kTrailer, kTrailerSize);
    return out;
}

} // namespace vesk::installer_signature
