// What the host doubles were asked, in order, and what they answer. Each
// call is kept as "Class.method(arg, arg, ...)"; an answer is set as text
// per "Class.method" and parsed for the method's result type; a method can
// be told to throw.
package org.coloringapp.hosttest;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> failing = new HashSet<>();

    private Recorder() {}

    public static synchronized String call(String name, Object... args) {
        StringBuilder line = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) line.append(", ");
            line.append(String.valueOf(args[i]));
        }
        calls.add(line.append(')').toString());
        if (failing.contains(name)) throw new IllegalStateException(name + " fails as the test asked");
        return answers.get(name);
    }

    public static boolean asBool(String answer) { return answer != null && Boolean.parseBoolean(answer); }
    public static int asInt(String answer) { return answer == null ? 0 : Integer.parseInt(answer); }
    public static long asLong(String answer) { return answer == null ? 0 : Long.parseLong(answer); }
    public static double asDouble(String answer) { return answer == null ? 0 : Double.parseDouble(answer); }
    public static String asString(String answer) { return answer; }

    public static synchronized String[] calls() { return calls.toArray(new String[0]); }

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        failing.clear();
    }

    public static synchronized void answer(String name, String value) { answers.put(name, value); }

    public static synchronized void fail(String name) { failing.add(name); }
}
