#include "pairing/platform/windows_error.h"

#include "pairing/io_error_text.h"

#include <windows.h>

#include <limits>

namespace paarung::platform {

int RuntimeErrorCode(unsigned long windowsError) {
    switch (windowsError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: // a missing folder, or a file where a folder should be
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return kErrorFileNotFound;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return kErrorInvalidFileName;
    case ERROR_TOO_MANY_OPEN_FILES:
        return kErrorTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: // another program holds the file open
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_FILE_READ_ONLY:
        return kErrorAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
        return kErrorDiskFull;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return kErrorDeviceFault;
    default:
        // Windows's numbers reach far beyond those of POSIX systems; one that would not fit
        // behind the offset is at least a fault of the device, never another cause.
        if (windowsError > unsigned(std::numeric_limits<int>::max() - kSystemErrorOffset))
            return kErrorDeviceFault;
        return kSystemErrorOffset + int(windowsError);
    }
}

} // namespace paarung::platform
