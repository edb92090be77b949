#pragma once

#include <QByteArray>
#include <QObject>
#include <QThread>
#include <QVariant>

#include <functional>

namespace vesk {

// Reads reply bodies into the values the client hands on, on a thread of
// its own: a list of 20,000 records takes the reader some hundred
// milliseconds, which the window would otherwise stand frozen for. Answers
// come back on the caller's thread in the order the bodies were given, so
// replies keep their order whatever their sizes. A small body given while
// nothing waits is read at once, as a reply of a few records costs less
// than the trip to the thread.
class ReplyReader : public QObject
{
    Q_OBJECT

public:
    // Whether the body is JSON, and its values (invalid when it is not).
    using Done = std::function<void(bool isJson, const QVariant &data)>;
    // Work on the values read, done where they were read before they are
    // answered (the rows of a list, see ListRows).
    using Prepare = std::function<void(const QVariant &data)>;

    explicit ReplyReader(QObject *parent = nullptr);
    // Waits for the body being read; answers not yet given are dropped.
    ~ReplyReader() override;

    // `read` false: the body is not read (a reply cut off or too large) but
    // still answered in its turn, as not JSON.
    // The values answered are freed off the caller's thread as well once
    // `done` returns, unless it kept them.
    void read(QByteArray body, bool read, Done done, Prepare prepare = {});
    // Bodies given and not yet answered.
    int pending() const { return m_pending; }

    // The reading itself: the client's own reader, and Qt's for what it leaves.
    static bool readBody(const QByteArray &body, QVariant *data);

    // Bodies up to this size are read at once when nothing waits.
    static constexpr qsizetype kReadAtOnceBytes = 64 * 1024;

private:
    QThread m_thread;
    QObject *m_worker = nullptr; // lives on m_thread
    int m_pending = 0;
};

} // namespace vesk
