using System;
using System.Collections.Generic;
using System.Runtime.Serialization;

namespace UprightPeer
{
    // Library names another build of the game, or another framework, puts in its saves: the platform's
    // serializer writes the names a binder gives it, so these streams are its own, not hand-made.
    public sealed class LibraryNames : SerializationBinder
    {
        // A name for each way of naming, used in the file names: <case>.<naming>.bin.
        public static readonly string[] Namings = { "bare-name", "culture-and-key", "core-list" };

        private readonly string _naming;

        public LibraryNames(string naming)
        {
            _naming = naming;
        }

        public override void BindToName(Type type, out string assemblyName, out string typeName)
        {
            typeName = null;
            assemblyName = null;
            bool ours = type.Assembly == typeof(LibraryNames).Assembly;
            if (ours && _naming == "bare-name")
                assemblyName = "Upright";
            else if (ours && _naming == "culture-and-key")
                assemblyName = "Upright, Version=1.4.0.0, Culture=de-DE, PublicKeyToken=0123456789abcdef";
            else if (_naming == "core-list" && type.IsGenericType &&
                     type.GetGenericTypeDefinition() == typeof(List<>))
                // Any name but the running core library's own makes the list a class of a library
                // record of its own; an older framework's core library is such a name.
                assemblyName = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
        }

        public override Type BindToType(string assemblyName, string typeName)
        {
            return null;  // reading resolves names as it always does
        }
    }
}
