/*
 * Carries the Java half's statements, wipes and transactions to LocalBackend and brings rows and
 * failures back. Arguments are unboxed into cells on the way in, and result cells are boxed into
 * nested object arrays on the way out. A LocalBackend::Failure is caught at each entry point and
 * raised as its Java counterpart, since a C++ exception must not unwind into the Java VM.
 */
#include <jni.h>

#include "platform/engine/jni/JavaMethod.h"
#include "platform/firebase/backend/LocalBackend.h"

namespace {

namespace jni = engine::jni;
using firebase::LocalBackend;

/// The Java side of a cell: null, Long, Double or String.
struct JavaCells {
    jclass objectClass = jni::findClass("java/lang/Object");
    jclass stringClass = jni::findClass("java/lang/String");
    jni::Method boxLong = jni::Method::findStatic("java/lang/Long", "valueOf", "(J)Ljava/lang/Long;");
    jni::Method boxDouble = jni::Method::findStatic("java/lang/Double", "valueOf", "(D)Ljava/lang/Double;");
    jni::Method longValue = jni::Method::find("java/lang/Number", "longValue", "()J");
    jni::Method doubleValue = jni::Method::find("java/lang/Number", "doubleValue", "()D");

    // Anything that is neither null, a String nor a Double must be a Number, and is read as a
    // whole number: an Integer 7 becomes the int64_t 7.
    LocalBackend::Cell read(JNIEnv* env, jobject object) const {
        if (!object) return {};
        if (env->IsInstanceOf(object, stringClass)) return jni::toString(static_cast<jstring>(object));
        // Asked before the fallback, as a Double is a Number too and longValue would cut 2.5 to 2.
        if (env->IsInstanceOf(object, boxDouble.javaClass())) return doubleValue.callOn<jdouble>(object);
        return longValue.callOn<jlong>(object);
    }

    jni::LocalRef<> write(const LocalBackend::Cell& cell) const {
        if (const auto* integer = std::get_if<int64_t>(&cell)) return boxLong.call<jni::LocalRef<>>(*integer);
        if (const auto* real = std::get_if<double>(&cell)) return boxDouble.call<jni::LocalRef<>>(*real);
        if (const auto* text = std::get_if<std::string>(&cell)) return jni::toJavaString(*text);
        return nullptr;
    }
};

const JavaCells& javaCells() {
    // Looked up at the first use and never deleted, so no destructor runs at exit while another
    // thread may still convert cells.
    static const auto* const cells = new JavaCells;
    return *cells;
}

// The array must not be null; a statement without arguments passes an empty one.
LocalBackend::Row toRow(JNIEnv* env, jobjectArray objects) {
    LocalBackend::Row row;
    for (jsize index = 0, count = env->GetArrayLength(objects); index < count; ++index) {
        row.push_back(javaCells().read(env, jni::LocalRef(env->GetObjectArrayElement(objects, index))));
    }
    return row;
}

/// Null, with an exception pending, when Java is out of memory.
template <class Element, class Convert>
jni::LocalRef<jobjectArray> toArray(JNIEnv* env, const std::vector<Element>& elements, Convert convert) {
    // Arrays are Objects too, so one element class serves both the cells of a row and the rows of
    // a result.
    jni::LocalRef array(env->NewObjectArray(static_cast<jsize>(elements.size()), javaCells().objectClass, nullptr));
    for (jsize index = 0; array && index < std::ssize(elements); ++index) {
        const auto element = convert(elements[index]);
        // A null element alone is no failure, as an SQL NULL is written as null; only the pending
        // exception tells them apart.
        if (env->ExceptionCheck()) return nullptr;
        env->SetObjectArrayElement(array, index, element);
    }
    return array;
}

void throwToJava(JNIEnv* env, const LocalBackend::Failure& failure) {
    const auto create =
        jni::Method::find("com/qorvex/firebase/backend/LocalBackend$Failure", "<init>", "(Ljava/lang/String;)V");
    // Throw only leaves the exception pending; Java sees it once the native method returns, so
    // callers do nothing more after this.
    if (const auto exception = create.construct(failure.what())) env->Throw(static_cast<jthrowable>(exception.get()));
}

}  // namespace

extern "C" JNIEXPORT jobjectArray JNICALL
Java_com_qorvex_firebase_backend_LocalBackend_nativeRun(JNIEnv* env, jclass, jstring sql, jobjectArray arguments) {
    try {
        const auto rows = LocalBackend::run(jni::toString(sql), toRow(env, arguments));
        const auto writeCell = [](const LocalBackend::Cell& cell) { return javaCells().write(cell); };
        // Two rows of three cells give an array of two arrays of three. The reference is released
        // to the caller, not deleted with its holder.
        return toArray(env, rows, [&](const LocalBackend::Row& row) { return toArray(env, row, writeCell); }).release();
    } catch (const LocalBackend::Failure& failure) {
        throwToJava(env, failure);
        return nullptr;
    }
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_firebase_backend_LocalBackend_wipeIfOwed(JNIEnv* env, jclass) {
    try {
        LocalBackend::wipeIfOwed();
    } catch (const LocalBackend::Failure& failure) {
        throwToJava(env, failure);
    }
}

/// The whole of the Java work within one call, which has one deadline for all of its statements.
extern "C" JNIEXPORT void JNICALL Java_com_qorvex_firebase_backend_LocalBackend_nativeTransaction(JNIEnv* env, jclass,
                                                                                                  jobject work) {
    /// Rolls the transaction back; then what the Java work threw goes on to the caller.
    struct JavaThrew {};
    static const jmethodID runId = env->GetMethodID(jni::findClass("java/lang/Runnable"), "run", "()V");
    jni::LocalRef<jthrowable> thrown;
    try {
        LocalBackend::transaction([&] {
            // Statements that the work runs come back through nativeRun on this same thread, and
            // so use the connection that holds the transaction.
            env->CallVoidMethod(work, runId);
            if (jthrowable exception = env->ExceptionOccurred()) {
                // Cleared because most JNI calls are forbidden while an exception is pending; the
                // reference is kept outside the lambda to outlast the unwinding.
                env->ExceptionClear();
                thrown = jni::LocalRef<jthrowable>(exception);
                throw JavaThrew{};
            }
        });
    } catch (const JavaThrew&) {
        // The same object is thrown again, so a Failure raised by a nested nativeRun reaches the
        // caller with its own type and stack trace.
        env->Throw(thrown.get());
    } catch (const LocalBackend::Failure& failure) {
        throwToJava(env, failure);
    }
}
