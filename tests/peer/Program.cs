using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using MorvaneSdk.GameTool.SaveData;

namespace UprightPeer
{
    // The test peer. "write DIR" serializes every case into DIR/<case>.bin and describes what it
    // serialized in DIR/<case>.graph.json (and, for save records, DIR/<case>.save.json). "read FILE..."
    // deserializes each file and prints one line per file: the graph it read, or "error: <reason>".
    public static class Program
    {
        public static int Main(string[] args)
        {
            if (args.Length == 2 && args[0] == "write")
                return WriteAll(args[1]);
            if (args.Length >= 2 && args[0] == "read")
                return ReadAll(args);
            Console.Error.WriteLine("usage: peer write DIR | peer read FILE...");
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
                    File.WriteAllText(Path.Combine(folder, name + ".save.json"), SaveJson.Describe((GameData)graph));
            }
            return 0;
        }

        private static int ReadAll(string[] args)
        {
            for (int i = 1; i < args.Length; i++)
            {
                try
                {
                    object graph;
                    using (var file = File.OpenRead(args[i]))
                        graph = new BinaryFormatter().Deserialize(file);
                    Console.WriteLine(GraphDump.Describe(graph));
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
