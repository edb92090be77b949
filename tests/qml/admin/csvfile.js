.pragma library

// Reads back a CSV file the program wrote: checks nothing, returns
// { bom: bool, lines: [...] } with the lines split at CR LF.
function read(filePath) {
    const xhr = new XMLHttpRequest()
    xhr.open("GET", "file://" + filePath, false)
    xhr.responseType = "arraybuffer"
    xhr.send()
    const bytes = new Uint8Array(xhr.response)
    const bom = bytes.length >= 3 && bytes[0] === 0xEF && bytes[1] === 0xBB && bytes[2] === 0xBF
    let s = ""
    for (let i = bom ? 3 : 0; i < bytes.length; ++i)
        s += "%" + (bytes[i] < 16 ? "0" : "") + bytes[i].toString(16)
    return { bom: bom, lines: decodeURIComponent(s).split("\r\n") }
}
