// The operating system's failures in the user's words: one row per errno value, the reason
// and what to do. The system's own (English) text is never shown.
#include "platform/rtl/ErrorTexts.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <system_error>

#include "platform/rtl/Exceptions.h"

namespace {

struct TErrnoWords {
    int Err;
    const char* Words;
};

// Values that are the same number on this system (EWOULDBLOCK is EAGAIN, EOPNOTSUPP is
// ENOTSUP, EDEADLOCK is EDEADLK) appear once; the first row of a value wins.
constexpr TErrnoWords kErrnoWords[] = {
    {ENOENT, "文件或它所在的文件夹不存在，请检查文件名和路径是否正确"},
    {ENOTDIR, "路径中有一部分不是文件夹，请检查路径是否正确"},
    {EACCES, "没有访问权限，请让管理员给本程序的使用者该文件及其所在文件夹的权限，或换一个位置"},
    {EPERM, "操作不被允许（文件受保护或没有权限），请换一个文件或位置，或请管理员处理"},
    {EROFS, "文件所在的磁盘只能读取，不能写入，请换一个可以写入的位置"},
    {ENOSPC, "磁盘已满（没有剩余空间或可建的文件数已用完），请清理磁盘或换一个磁盘后再试"},
    {EDQUOT, "本程序使用者的磁盘配额已用完，请清理文件或请管理员增加配额后再试"},
    {EFBIG, "文件太大，超出了磁盘允许的大小，请减少数据或换一个磁盘"},
    {EISDIR, "这个名称是一个文件夹，不是文件，请换一个文件名"},
    {EEXIST, "同名的文件或文件夹已经存在，请换一个名称"},
    {ENOTEMPTY, "文件夹里还有文件，请先清空它"},
    {EMFILE, "本程序打开的文件太多，请关闭一些窗口后再试"},
    {ENFILE, "系统打开的文件太多，请关闭一些程序后再试"},
    {ENAMETOOLONG, "文件名或路径太长，请用短一些的名称或路径"},
    {ELOOP, "路径中的符号链接太多（可能互相指向），请检查这些链接"},
    {EIO, "读写磁盘时出错（输入/输出错误），请检查磁盘或存储设备后再试"},
    {EBUSY, "文件或设备正被使用，请关闭使用它的程序后再试"},
    {ETXTBSY, "文件正被运行，请关闭使用它的程序后再试"},
    {EMLINK, "文件夹中的链接或子文件夹太多，请换一个文件夹"},
    {EXDEV, "不能把文件移动到另一个磁盘上，请选择同一磁盘上的位置"},
    {EAGAIN, "资源暂时不可用（文件可能被锁定），请稍后再试"},
    {EINTR, "操作被中断，请再试一次"},
    {ENOMEM, "内存不足，请关闭一些窗口或程序后再试"},
    {EINVAL, "文件名或操作方式无效，请检查文件名"},
    {ENXIO, "设备不存在或没有连接，请检查设备和连接"},
    {ENODEV, "设备不存在或不支持这种操作，请检查设备"},
    {ESTALE, "网络文件已失效，请重新连接网络磁盘后再试"},
    {ETIMEDOUT, "等待设备或网络超时，请检查连接后再试"},
    {ENOTSUP, "所在的磁盘或文件系统不支持这种操作，请换一个位置"},
    {EDEADLK, "文件锁定冲突，请稍后再试"},
    {ENOLCK, "系统的文件锁已用完，请稍后再试"},
    {EBADF, "文件已经关闭或没有以所需的方式打开，请重新打开后再试"},
    {EFAULT, "系统拒绝了程序传来的数据地址，请重新启动本程序后再试"},
};

}  // namespace

std::string RtlText::ErrnoReason(int Err) {
    for (const TErrnoWords& w : kErrnoWords)
        if (w.Err == Err) return w.Words;
    return "系统错误 " + std::to_string(Err) + "，请检查文件、磁盘和设备后再试";
}

std::string RtlText::FailureText(const std::exception& E) {
    if (const auto* own = dynamic_cast<const Exception*>(&E)) return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&E)) return OutOfMemory;
    if (const auto* system = dynamic_cast<const std::system_error*>(&E)) {
        const std::error_code code = system->code();
        if (code.category() == std::generic_category() || code.category() == std::system_category()) {
            const auto* file = dynamic_cast<const std::filesystem::filesystem_error*>(&E);
            if (file && !file->path1().empty())
                return "无法访问文件“" + file->path1().string() + "”：" + ErrnoReason(code.value());
            return "操作没有完成：" + ErrnoReason(code.value());
        }
    }
    return InternalFailure;
}
