using System;
using System.IO;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using MorvaneSdk.GameTool.SaveData;

namespace UprightPeer
{
    // The test peer. "write DIR" serializes every case into DIR/<case>.bin and describes what it
    // serialized in DIR/<case>.graph.json; a save record is also written with types only when needed
    // (DIR/<case>.untyped.bin) and under other library names (DIR/<case>.<naming>.bin, see
    // LibraryNames.cs), and described in DIR/<case>.save.json. "read FILE..." deserializes each
    // file and prints one line per file: the graph it read, or "error: <reason>"; "read-save FILE..."
    // prints the save record it read in the form of the save tool instead.
    public static class Program
    {
        public static int Main(string[] args)
        {
            if (args.Length == 2 && args[0] == "write")
                return WriteAll(args[1]);
            if (args.Length >= 2 && args[0] == "read")
                return ReadAll(args, graph => GraphDump.Describe(graph));
            if (args.Length >= 2 && args[0] == "read-save")
                return ReadAll(args, graph => SaveJson.Describe((GameData)graph));
            Console.Error.WriteLine("usage: peer write DIR | peer read FILE... | peer read-save FILE...");
            return 2;
        }

        private static int WriteAll(string folder)
        {
            foreach (string name in Cases.Names)
            {
                object graph = Cases.Build(name);
                using (var file = File.Create(Path.Combine(folder, name + ".bin")))
                    new BinaryFormatter().Serialize(file, graph);
                File.WriteAllText(Path.Combine(folder, name + ".graph.json"), GraphDump.Describe(graph));
                if (graph is GameData)
                {
                    File.WriteAllText(Path.Combine(folder, name + ".save.json"), SaveJson.Describe((GameData)graph));
                    var untyped = new BinaryFormatter { TypeFormat = FormatterTypeStyle.TypesWhenNeeded };
                    using (var file = File.Create(Path.Combine(folder, name + ".untyped.bin")))
                        untyped.Serialize(file, graph);
                    foreach (string naming in LibraryNames.Namings)
                    {
                        var renamed = new BinaryFormatter { Binder = new LibraryNames(naming) };
                        using (var file = File.Create(Path.Combine(folder, name + "." + naming + ".bin")))
                            renamed.Serialize(file, graph);
                    }
                }
            }
            return 0;
        }

        private static int ReadAll(string[] args, Func<object, string> describe)
        {
            for (int i = 1; i < args.Length; i++)
            {
                try
                {
                    object graph;
                    using (var file = File.OpenRead(args[i]))
                        graph = new BinaryFormatter().Deserialize(file);
                    Console.WriteLine(describe(graph));
                }
                catch (Exception e)
                {
                    Console.WriteLine("error: " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '));
                }
            }
            return 0;
        }
    }
}
