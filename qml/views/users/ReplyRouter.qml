import QtQuick

// Sends this view's requests through apiClient and hands each reply to the
// handler of its request id as { name, success, data, statusCode, errorMsg,
// tag }, with the tag given when it was sent (replies of one id are matched
// to their requests in order). Only replies to requests sent here count.
QtObject {
    id: router

    // Operation name -> the request id its replies carry. The generic verbs
    // carry the caller's id (third argument of patch).
    property var requestIds: ({})
    property var handlers: ({})
    property var waiting: ({})

    function call(operation, args, tag) {
        const id = operation === "patch" ? args[2] : router.requestIds[operation]
        const queue = router.waiting[id] || []
        queue.push(tag === undefined ? null : tag)
        router.waiting[id] = queue
        apiClient[operation](...args)
    }

    function deliver(requestId, success, data, statusCode, errorMsg) {
        const queue = router.waiting[requestId]
        if (!queue || queue.length === 0)
            return
        const tag = queue.shift()
        const handler = router.handlers[requestId]
        if (handler)
            handler({ name: requestId, success: success, data: data, statusCode: statusCode,
                      errorMsg: errorMsg, tag: tag })
    }

    property Connections replies: Connections {
        target: typeof apiClient !== "undefined" ? apiClient : null
        function onResponseReceived(requestId, success, data, statusCode, errorMsg) {
            router.deliver(requestId, success, data, statusCode, errorMsg)
        }
    }
}
