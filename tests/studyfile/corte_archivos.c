/* Kills its process just before the Nth call that changes a file (open for
 * writing, write, truncate, fsync, rename, link, unlink, chmod, chown,
 * mkdir), N from CORTE_EN; with CORTE_CUENTA set, writes the number of such
 * calls made to that file when the process ends normally. Loaded with
 * LD_PRELOAD by corte_en_cada_paso.sh. Writes to standard output and error
 * are not counted. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* Wrappers named after C library functions stand in for them in the process: they go through Paso,
   then forward their arguments to the next definition that dlsym finds. Paso runs before the
   forwarded call, so a kill at step 3 leaves steps 1 and 2 carried out and step 3 not begun. The
   wrappers share cuenta, which counts attempts, including those that then fail, and Termina
   reports it. */
static long cuenta;

static void Paso(void) {
    /* -1 means CORTE_EN has not been read yet; the first step reads it and later ones reuse it.
       Unset gives 0, which the count, starting at 1, does not reach. */
    static long corte = -1;
    if (corte < 0) {
        const char* en = getenv("CORTE_EN");
        corte = en ? atol(en) : 0;
    }
    /* SIGKILL cannot be caught, so no exit handler, destructor or stdio flush runs, and Termina
       writes no count. */
    if (++cuenta == corte) kill(getpid(), SIGKILL);
}

__attribute__((destructor)) static void Termina(void) {
    const char* archivo = getenv("CORTE_CUENTA");
    if (!archivo) return;
    char texto[32];
    const int n = snprintf(texto, sizeof texto, "%ld\n", cuenta);
    /* Raw system calls go round the wrappers here; otherwise, with CORTE_EN one above the total,
       opening the report would itself be the fatal step. */
    const int fd = (int)syscall(SYS_openat, AT_FDCWD, archivo, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    (void)!syscall(SYS_write, fd, texto, (size_t)n);
    syscall(SYS_close, fd);
}

/* RTLD_NEXT searches the libraries after this one; calling the name directly would recurse into
   the wrapper. */
#define SIGUIENTE(nombre) ((__typeof__(&nombre))dlsym(RTLD_NEXT, #nombre))

/* O_RDONLY is 0, so a plain read gives false, while O_RDONLY | O_CREAT counts because it may
   create a file. */
static int Escribe(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

/* The expansion needs the enclosing function's last named parameter to be called flags, as
   va_start uses it. */
#define ABRE(nombre, ...)                                   \
    mode_t modo = 0;                                        \
    if (flags & (O_CREAT | O_TMPFILE)) {                    \
        va_list a;                                          \
        va_start(a, flags);                                 \
        modo = va_arg(a, mode_t);                           \
        va_end(a);                                          \
    }                                                       \
    if (Escribe(flags)) Paso();                             \
    return SIGUIENTE(nombre)(__VA_ARGS__, flags, modo);

int open(const char* ruta, int flags, ...) { ABRE(open, ruta) }
int open64(const char* ruta, int flags, ...) { ABRE(open64, ruta) }
int openat(int dir, const char* ruta, int flags, ...) { ABRE(openat, dir, ruta) }
int openat64(int dir, const char* ruta, int flags, ...) { ABRE(openat64, dir, ruta) }
int creat(const char* ruta, mode_t modo) { Paso(); return SIGUIENTE(creat)(ruta, modo); }

ssize_t write(int fd, const void* b, size_t n) {
    /* Descriptors 0 to 2 are forwarded uncounted, so messages do not shift the step numbers. */
    if (fd > 2) Paso();
    return SIGUIENTE(write)(fd, b, n);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t o) { Paso(); return SIGUIENTE(pwrite)(fd, b, n, o); }
ssize_t pwrite64(int fd, const void* b, size_t n, off64_t o) { Paso(); return SIGUIENTE(pwrite64)(fd, b, n, o); }
ssize_t writev(int fd, const struct iovec* v, int n) {
    if (fd > 2) Paso();
    return SIGUIENTE(writev)(fd, v, n);
}
int ftruncate(int fd, off_t n) { Paso(); return SIGUIENTE(ftruncate)(fd, n); }
int ftruncate64(int fd, off64_t n) { Paso(); return SIGUIENTE(ftruncate64)(fd, n); }
/* A kill here leaves earlier writes visible to other processes, as the kernel keeps its cached
   pages: this is a process dying, not a power loss. */
int fsync(int fd) { Paso(); return SIGUIENTE(fsync)(fd); }
int fdatasync(int fd) { Paso(); return SIGUIENTE(fdatasync)(fd); }
int rename(const char* a, const char* b) { Paso(); return SIGUIENTE(rename)(a, b); }
int renameat(int da, const char* a, int db, const char* b) { Paso(); return SIGUIENTE(renameat)(da, a, db, b); }
int renameat2(int da, const char* a, int db, const char* b, unsigned f) {
    Paso();
    return SIGUIENTE(renameat2)(da, a, db, b, f);
}
int link(const char* a, const char* b) { Paso(); return SIGUIENTE(link)(a, b); }
int linkat(int da, const char* a, int db, const char* b, int f) { Paso(); return SIGUIENTE(linkat)(da, a, db, b, f); }
int unlink(const char* a) { Paso(); return SIGUIENTE(unlink)(a); }
int unlinkat(int d, const char* a, int f) { Paso(); return SIGUIENTE(unlinkat)(d, a, f); }
int chmod(const char* a, mode_t m) { Paso(); return SIGUIENTE(chmod)(a, m); }
int fchmod(int fd, mode_t m) { Paso(); return SIGUIENTE(fchmod)(fd, m); }
int fchown(int fd, uid_t u, gid_t g) { Paso(); return SIGUIENTE(fchown)(fd, u, g); }
int chown(const char* a, uid_t u, gid_t g) { Paso(); return SIGUIENTE(chown)(a, u, g); }
int mkdir(const char* a, mode_t m) { Paso(); return SIGUIENTE(mkdir)(a, m); }
