#pragma once

#include <QtGlobal>

// Bounds of what a node may send or be sent in one transfer. Every side that meets one of these
// inputs (the protocol plug-ins in both directions, the node simulator, the log viewer) takes
// its bound from here.
namespace transfer
{
// Data of one frame held in memory: every frame but a file frame.
constexpr qint64 kMaxFrameData = qint64(16) * 1024 * 1024;
// One file in a file frame, sent or received, and a fetched log archive. File frames are
// streamed to and from disk, so only the disk pays for it.
constexpr qint64 kMaxFileBytes = qint64(256) * 1024 * 1024;
// A transfer that moves none of its own bytes for a whole window is stuck: a frame being received
// (bytes that are other frames carried in a file frame's body do not count), an upload of which
// no byte leaves the socket, a socket that holds queries back. A slow but steady link is never cut.
constexpr int kTransferWindowMs = 10000;
// Longest file name a file frame carries before its '='.
constexpr int kMaxFileNameLength = 255;
// Most bytes an upload leaves waiting in the socket.
constexpr qint64 kMaxFileBytesInSocket = qint64(1024) * 1024;

// Counts a node or a class file announces, far above a real node: the run node has 202 devices,
// its largest class about 150 parameter elements. Above a bound one line, the rest dropped.
// Devices the database of one host holds, its system device among them.
constexpr int kMaxHostDevices = 8192;
// Parameters a device of one class holds: every element of an array, virtual parameters, aliases,
// references and the arguments of virtual parameters.
constexpr int kMaxDeviceParams = 65536;
} // namespace transfer
