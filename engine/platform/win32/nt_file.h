// The NT calls the Windows backend works through. An entry found by a listing is opened relative
// to its folder's open handle by its bare name (OBJECT_ATTRIBUTES.RootDirectory), never by
// resolving a full path again, which another process could redirect through a junction between
// the listing and the call.
#pragma once

#include <windows.h>
#include <winternl.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/win32/handle.h"

// NT statuses the backend tells apart.
inline constexpr NTSTATUS kStatusSuccess = 0;
inline constexpr NTSTATUS kStatusNameNotFound = static_cast<NTSTATUS>(0xC0000034);
inline constexpr NTSTATUS kStatusPathNotFound = static_cast<NTSTATUS>(0xC000003A);
inline constexpr NTSTATUS kStatusAccessDenied = static_cast<NTSTATUS>(0xC0000022);

// ERROR_STOPPED_ON_SYMLINK, which MinGW's headers lack: we refuse to go through a link.
inline constexpr DWORD kStoppedOnLink = 681;

// What an open looks up: a bare name under an open folder, or (no folder) the NT form of a full
// path, which only a path the user gave is.
struct TNtName {
  HANDLE Folder = nullptr;
  NativeString Name;
};

// The name of `path` for a call without a folder handle: its NT form, made full as LongPath
// makes it. Empty when it cannot be made full.
TNtName NtNameOfPath(const NativeString& path);

inline constexpr ULONG kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens `name`; an object found under a folder is matched by its exact name, a path as Windows
// matches one (letter case ignored). The status of the open; on success `handle` holds the object.
NTSTATUS OpenNt(const TNtName& name, ACCESS_MASK access, ULONG options, THandle& handle,
                ULONG share = kShareAll);
// Deletes `name` in one call, without opening a handle of ours, and without following a reparse
// point on the way: one met fails the call (and the call fails where the system cannot promise
// that, before Windows 10 1703). The name may stay while another handle is open on the object.
NTSTATUS DeleteNt(const TNtName& name);

// The Windows error code for an NT status.
DWORD ErrorOfStatus(NTSTATUS status);

// What an open object is, read through its handle.
struct TObjectKind {
  DWORD Attributes = 0;
  DWORD ReparseTag = 0;  // 0 unless the object is a reparse point
};
bool ReadObjectKind(HANDLE handle, TObjectKind& kind);
// Changes only the attributes of the open object; the times stay.
bool SetAttributes(HANDLE handle, DWORD attributes);

// A link is a name-surrogate reparse point (a symbolic link, a junction, a volume mounted on a
// folder): it stands for another object. Other tags (cloud placeholders, deduplicated files) mark
// an object that holds its own data.
bool IsLinkTag(DWORD reparseTag);
bool IsLinkKind(const TObjectKind& kind);
bool IsFolderKind(const TObjectKind& kind);
// A folder on which a volume is mounted: a link never entered and never removed.
bool IsVolumeMountPoint(HANDLE handle, const TObjectKind& kind);

// Which object a handle is open on; equal identities are one and the same object.
struct TObjectIdentity {
  DWORD Volume = 0;
  std::uint64_t Index = 0;
  bool operator==(const TObjectIdentity&) const = default;
};
bool ReadIdentity(HANDLE handle, TObjectIdentity& identity);

// Whether the volume of the open object answers over a network (a share, a mapped drive).
bool IsOnRemoteDevice(HANDLE handle);
// Whether the volume of the open object has POSIX-semantics deletion (NTFS from Windows 10 1709
// on), which takes a name away as the deleting handle closes, while other handles stay open.
bool HasPosixDelete(HANDLE handle);

// The NT name the system knows the open object by now ("\Device\HarddiskVolume2\...", under
// wine "\??\C:\..."), which an open without a folder handle takes as it is; empty when it
// cannot tell. Unlike a DOS path it has no length limit below the system's own.
NativeString NtNameOf(HANDLE handle);

// The path the system knows the open object by now (`\\?\C:\...`, links resolved); empty when it
// cannot tell.
NativeString FinalPathOf(HANDLE handle);
