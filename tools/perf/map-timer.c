/* map-timer: starts a program and reports when its main window is mapped.
 *
 *   map-timer [-n NAME] [-r MS] [-t SECONDS] [-o FILE] -- PROGRAM [ARGS...]
 *
 * Before starting the program it selects SubstructureNotify on the root window, so the X server
 * sends a MapNotify the moment any top-level window is mapped; no polling is involved. It takes a
 * CLOCK_MONOTONIC timestamp right before fork(), and another when the MapNotify of a window whose
 * _NET_WM_NAME (or WM_NAME) is NAME and whose _NET_WM_PID is the child arrives. Without a window
 * manager (as under a plain Xvfb) top-level windows are children of the root window, so this is
 * the map request itself, not a reparented frame. Under a window manager the program's window is
 * mapped inside the manager's frame, which the root window does not report: each new child of
 * the root is watched itself (StructureNotify, selected at its CreateNotify), so its own map is
 * seen, once the manager has framed it.
 *
 * At that moment it also reads the CPU time the child has used (all threads, from
 * /proc/PID/task/TID/schedstat): on a busy machine the wall time to the map varies with the load,
 * the CPU time much less. It also reads the minor page faults so far (minflt, /proc/PID/stat),
 * the kernel's share of the start that instruction counts do not show. Then it waits MS
 * milliseconds (default 1000) and reads the child's memory from /proc. It writes one line to FILE
 * (default standard output):
 *
 *   pid=1234 wid=0x1200007 map_ms=45.67 cpu_ms=38.90 rss_kb=45678 anon_kb=12345 file_kb=33333
 *   shmem_kb=0 minflt=5678   (all on one line)
 *
 * and then waits for the child to end, so whoever reads the line can look at it and end it with
 * a signal. It exits with 2 if the window does not appear within SECONDS (default 30).
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static int window_has_name(Display *dpy, Window w, const char *name) {
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom props[2] = {XInternAtom(dpy, "_NET_WM_NAME", False), XA_WM_NAME};
    for (int i = 0; i < 2; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = NULL;
        if (XGetWindowProperty(dpy, w, props[i], 0, 1024, False, i == 0 ? utf8 : AnyPropertyType,
                               &type, &format, &count, &after, &data) == Success &&
            data != NULL) {
            int same = format == 8 && strlen(name) == count && memcmp(data, name, count) == 0;
            XFree(data);
            if (same) return 1;
        }
    }
    return 0;
}

static long window_pid(Display *dpy, Window w) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != NULL) {
        if (format == 32 && count == 1) pid = (long)*(unsigned long *)data;
        XFree(data);
    }
    return pid;
}

static long status_kb(pid_t pid, const char *key) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    long value = -1;
    if (f == NULL) return -1;
    size_t len = strlen(key);
    while (fgets(line, sizeof line, f) != NULL) {
        if (strncmp(line, key, len) == 0 && line[len] == ':') {
            value = strtol(line + len + 1, NULL, 10);
            break;
        }
    }
    fclose(f);
    return value;
}

/* CPU time the process has used so far, all its threads, in nanoseconds (-1 if it is gone). */
static long long cpu_ns(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *tasks = opendir(path);
    if (tasks == NULL) return -1;
    long long total = 0;
    struct dirent *entry;
    while ((entry = readdir(tasks)) != NULL) {
        if (entry->d_name[0] == '.') continue;
        char stat_path[320];
        snprintf(stat_path, sizeof stat_path, "/proc/%d/task/%s/schedstat", (int)pid, entry->d_name);
        FILE *f = fopen(stat_path, "r");
        long long ns = 0;
        if (f != NULL) {
            if (fscanf(f, "%lld", &ns) == 1) total += ns;
            fclose(f);
        }
    }
    closedir(tasks);
    return total;
}

/* A window may be gone by the time it is looked at; that is no reason to stop. */
static int ignore_error(Display *dpy, XErrorEvent *error) {
    (void)dpy;
    (void)error;
    return 0;
}

/* Page faults of the process so far, all its threads (minor ones: the pages it touched that were
 * already in memory, from /proc/PID/stat); -1 if it is gone. */
static long minor_faults(pid_t pid) {
    char path[64], line[1024];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *f = fopen(path, "r");
    if (f == NULL) return -1;
    long faults = -1;
    if (fgets(line, sizeof line, f) != NULL) {
        /* After the command's closing parenthesis: state, then fields 4 to 9, then minflt. */
        const char *p = strrchr(line, ')');
        if (p != NULL && sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %ld", &faults) != 1) {
            faults = -1;
        }
    }
    fclose(f);
    return faults;
}

static void usage(void) {
    fprintf(stderr, "usage: map-timer [-n NAME] [-r MS] [-t SECONDS] [-o FILE] -- PROGRAM [ARGS...]\n");
    exit(64);
}

int main(int argc, char **argv) {
    const char *name = "Kelvadro";
    const char *out_path = NULL;
    long rss_delay_ms = 1000;
    double timeout_s = 30;
    int opt;
    while ((opt = getopt(argc, argv, "+n:r:t:o:")) != -1) {
        switch (opt) {
            case 'n': name = optarg; break;
            case 'r': rss_delay_ms = strtol(optarg, NULL, 10); break;
            case 't': timeout_s = strtod(optarg, NULL); break;
            case 'o': out_path = optarg; break;
            default: usage();
        }
    }
    if (optind >= argc) usage();

    Display *dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "map-timer: cannot open display\n");
        return 1;
    }
    fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
    XSetErrorHandler(ignore_error);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    double start = now_ms();
    pid_t child = fork();
    if (child < 0) {
        perror("map-timer: fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[optind], argv + optind);
        perror("map-timer: exec");
        _exit(127);
    }

    double deadline = start + timeout_s * 1e3;
    Window found = 0;
    double mapped = 0;
    long long cpu_at_map = -1;
    long faults_at_map = -1;
    while (found == 0) {
        while (found == 0 && XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            double t = now_ms();
            Window w;
            if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
                w = ev.xcreatewindow.window;
                XSelectInput(dpy, w, StructureNotifyMask);
                /* Mapped before the selection took effect: its MapNotify went by unseen. */
                XWindowAttributes attributes;
                if (!XGetWindowAttributes(dpy, w, &attributes) ||
                    attributes.map_state == IsUnmapped) {
                    continue;
                }
            } else if (ev.type == MapNotify) {
                w = ev.xmap.window;
            } else {
                continue;
            }
            if (!window_has_name(dpy, w, name)) continue;
            long owner = window_pid(dpy, w);
            if (owner != -1 && owner != (long)child) continue;
            found = w;
            mapped = t;
            cpu_at_map = cpu_ns(child);
            faults_at_map = minor_faults(child);
        }
        if (found != 0) break;
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "map-timer: %s ended before its window was mapped\n", argv[optind]);
            return 3;
        }
        double left = deadline - now_ms();
        if (left <= 0) {
            fprintf(stderr, "map-timer: no window named \"%s\" within %.0f s\n", name, timeout_s);
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
            return 2;
        }
        struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
        /* Wake at least every 50 ms to notice a child that died. */
        poll(&pfd, 1, left < 50 ? (int)left + 1 : 50);
    }

    if (rss_delay_ms > 0) {
        struct timespec ts = {rss_delay_ms / 1000, (rss_delay_ms % 1000) * 1000000L};
        while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
        }
    }
    FILE *out = out_path != NULL ? fopen(out_path, "w") : stdout;
    if (out == NULL) {
        perror("map-timer: output");
        out = stdout;
    }
    fprintf(out,
            "pid=%d wid=0x%lx map_ms=%.2f cpu_ms=%.2f rss_kb=%ld anon_kb=%ld file_kb=%ld "
            "shmem_kb=%ld minflt=%ld\n",
            (int)child, (unsigned long)found, mapped - start, (double)cpu_at_map / 1e6,
            status_kb(child, "VmRSS"),
            status_kb(child, "RssAnon"), status_kb(child, "RssFile"), status_kb(child, "RssShmem"), faults_at_map);
    fflush(out);
    if (out != stdout) fclose(out);
    XCloseDisplay(dpy);

    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
