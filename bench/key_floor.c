/* The least a program can do for a key, as a floor to measure the real one against: wait for a
 * key without a timeout, read it, write the screen it leads to in one write. Takes the keyboard
 * in the same single-key mode as the program, so the terminal does the same work for both.
 *
 * Usage: hw_key_floor START_SCREEN [KEY SCREEN]...
 * Each SCREEN is a file of the bytes to write: START_SCREEN at once, then a key's SCREEN whenever
 * a read begins with that KEY's byte. Ends at the end of input. */
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

struct screen {
  char* bytes;
  size_t size;
};

static struct screen load(const char* path) {
  struct screen s = {NULL, 0};
  struct stat info;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0 || fstat(fd, &info) != 0) exit(2);
  s.size = (size_t)info.st_size;
  s.bytes = malloc(s.size + 1);
  if (s.bytes == NULL || read(fd, s.bytes, s.size) != (ssize_t)s.size) exit(2);
  close(fd);
  return s;
}

static void write_all(struct screen s) {
  size_t done = 0;
  while (done < s.size) {
    const ssize_t n = write(STDOUT_FILENO, s.bytes + done, s.size - done);
    if (n <= 0) exit(3);
    done += (size_t)n;
  }
}

int main(int argc, char** argv) {
  enum { most_keys = 16 };
  char keys[most_keys];
  struct screen screens[most_keys];
  int count = 0;
  struct termios found;
  struct termios mode;
  const int terminal = tcgetattr(STDIN_FILENO, &found) == 0;
  char buffer[256];

  if (argc < 2 || argc % 2 != 0 || (argc - 2) / 2 > most_keys) return 2;
  for (int i = 2; i + 1 < argc; i += 2) {
    keys[count] = argv[i][0];
    screens[count] = load(argv[i + 1]);
    ++count;
  }
  if (terminal) {
    mode = found;
    mode.c_lflag &= ~(tcflag_t)(ICANON | ECHO | IEXTEN);
    mode.c_iflag &= ~(tcflag_t)(IXON | ICRNL);
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
  }
  write_all(load(argv[1]));
  for (;;) {
    struct pollfd waiting = {STDIN_FILENO, POLLIN, 0};
    if (poll(&waiting, 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) break;
    for (int k = 0; k < count; ++k) {
      if (keys[k] == buffer[0]) {
        write_all(screens[k]);
        break;
      }
    }
  }
  if (terminal) tcsetattr(STDIN_FILENO, TCSANOW, &found);
  return 0;
}
