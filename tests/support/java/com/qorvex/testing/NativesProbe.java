package com.qorvex.testing;

import java.io.IOException;
import java.lang.invoke.MethodType;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Collections;
import java.util.List;
import java.util.jar.JarEntry;
import java.util.jar.JarFile;

/** Finds the native methods of a jar, without initialising its classes. */
public final class NativesProbe {
    private NativesProbe() {}

    /** For each, the symbol that the JVM will look for and its signature, with a bare L for every kind of object. */
    public static String[] declaredIn(String jarPath) throws IOException, ClassNotFoundException {
        List<String> natives = new ArrayList<>();
        try (JarFile jar = new JarFile(jarPath)) {
            for (JarEntry entry : Collections.list(jar.entries())) {
                if (!entry.getName().endsWith(".class")) continue;
                String name = entry.getName().replace(".class", "").replace('/', '.');
                for (Method method : Class.forName(name, false, ClassLoader.getSystemClassLoader()).getDeclaredMethods()) {
                    if (Modifier.isNative(method.getModifiers())) natives.add(symbolOf(method) + signatureOf(method));
                }
            }
        }
        return natives.toArray(new String[0]);
    }

    private static String symbolOf(Method method) {
        String name = method.getDeclaringClass().getName() + "." + method.getName();
        return "Java_" + name.replace("_", "_1").replace("$", "_00024").replace('.', '_');
    }

    private static String signatureOf(Method method) {
        return MethodType.methodType(method.getReturnType(), method.getParameterTypes())
                .erase().toMethodDescriptorString().replace("Ljava/lang/Object;", "L");
    }
}
