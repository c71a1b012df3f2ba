#include "platform/sheet/xls/ole2/Ole2Container.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <cstdint>
#include <mutex>

namespace kalvento::sheet {

namespace {

void ignoreMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// libgsf logs a warning or critical for every fault it finds in a damaged
// container; here a damaged file is an expected input that the caller
// reports, so those messages are dropped.
void initGsf()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        const auto levels = static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, levels, ignoreMessage, nullptr);
    });
}

// Owns one reference of a GObject.
template <typename T> class Ref {
public:
    explicit Ref(T* object = nullptr) : m_object(object) {}
    ~Ref()
    {
        if (m_object)
            g_object_unref(m_object);
    }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object;
};

} // namespace

std::optional<QByteArray> packWorkbookStream(const QByteArray& workbookStream)
{
    initGsf();
    Ref<GsfOutput> sink(gsf_output_memory_new());
    Ref<GsfOutfile> container(gsf_outfile_msole_new(sink.get()));
    if (!container)
        return std::nullopt;
    bool ok = false;
    {
        Ref<GsfOutput> stream(gsf_outfile_new_child(container.get(), "Workbook", FALSE));
        if (stream) {
            ok = gsf_output_write(stream.get(), static_cast<size_t>(workbookStream.size()),
                                  reinterpret_cast<const guint8*>(workbookStream.constData()));
            ok = gsf_output_close(stream.get()) && ok;
        }
    }
    ok = gsf_output_close(GSF_OUTPUT(container.get())) && ok;
    if (!ok)
        return std::nullopt;
    const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink.get()));
    const auto size = gsf_output_size(sink.get());
    if (!bytes || size <= 0)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
}

namespace {

// While a possibly damaged container is read, libgsf's complaints in the
// default log domain are dropped as well.
class QuietDefaultDomain {
public:
    QuietDefaultDomain()
        : m_id(g_log_set_handler(
              nullptr, static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
              ignoreMessage, nullptr))
    {
    }
    ~QuietDefaultDomain() { g_log_remove_handler(nullptr, m_id); }
    QuietDefaultDomain(const QuietDefaultDomain&) = delete;
    QuietDefaultDomain& operator=(const QuietDefaultDomain&) = delete;

private:
    guint m_id;
};

} // namespace

std::optional<QByteArray> unpackWorkbookStream(const QByteArray& file)
{
    initGsf();
    const QuietDefaultDomain quiet;
    Ref<GsfInput> source(gsf_input_memory_new(reinterpret_cast<const guint8*>(file.constData()),
                                              file.size(), FALSE));
    if (!source)
        return std::nullopt;
    GError* error = nullptr;
    Ref<GsfInfile> container(gsf_infile_msole_new(source.get(), &error));
    if (error)
        g_error_free(error);
    if (!container)
        return std::nullopt;
    GsfInput* child = gsf_infile_child_by_name(container.get(), "Workbook");
    if (!child)
        child = gsf_infile_child_by_name(container.get(), "Book");
    Ref<GsfInput> stream(child);
    if (!stream)
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > file.size())
        return std::nullopt;
    if (size == 0)
        return QByteArray();
    // Without a buffer of ours, libgsf hands out the stream where it lies in
    // `file` when its sectors follow one another there, and a copy of its
    // own otherwise, which lives only as long as `stream`.
    const auto* data = reinterpret_cast<const char*>(
        gsf_input_read(stream.get(), static_cast<size_t>(size), nullptr));
    if (!data)
        return std::nullopt;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const auto fileStart = reinterpret_cast<std::uintptr_t>(file.constData());
    if (at >= fileStart && at - fileStart <= static_cast<std::uintptr_t>(file.size() - size))
        return QByteArray::fromRawData(data, static_cast<qsizetype>(size));
    return QByteArray(data, static_cast<qsizetype>(size));
}

} // namespace kalvento::sheet
