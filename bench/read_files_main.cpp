// The tightest floor for reading many small files in one process: opens, reads and closes
// each file named and copies its bytes to standard output, with one buffer for all of them.
// (GNU cat allocates and frees a 128 KiB buffer for every file, which costs it more than
// the reading.) Links nothing but the C++ run-time library, like `paarung` links no Qt.
//   paarung_bench_read FILE...

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    static char buffer[1 << 16];
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const int fd = ::open(argv[i], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(argv[i]);
            status = 1;
            continue;
        }
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            if (::write(STDOUT_FILENO, buffer, std::size_t(n)) != n)
                status = 1;
        if (n < 0)
            status = 1;
        ::close(fd);
    }
    return status;
}
