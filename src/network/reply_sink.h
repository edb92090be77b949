#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

// What a request's reply goes back to (a view's ApiScope): the client knows
// it only through this, so the client and the scope do not include each
// other.
class ReplySink
{
public:
    // The object the sink lives and dies with: a reply to a sink that is
    // gone goes nowhere.
    virtual QObject *sinkObject() = 0;
    // Called by the client after its own signals for the reply to a request
    // the sink sent.
    virtual void deliverReply(quint64 serial, bool success, const QVariant &data, const QVariant &typedData,
                              int statusCode, const QString &errorMsg) = 0;

protected:
    ~ReplySink() = default;
};
